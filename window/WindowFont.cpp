/*
 * Turns a typeface's family into an upright, normal-weight QFont.
 */
#include "window/WindowFont.h"

#include "fonts/SheetQFont.h"

namespace slide_rule {

QFont WindowFont(const Typeface& face, int pixels) {
  QFont font(SheetQFamily(face));
  font.setStyle(QFont::StyleNormal);
  font.setWeight(QFont::Normal);
  // A pixel size, unlike points, ignores the logical DPI.
  font.setPixelSize(pixels);
  return font;
}

}  // namespace slide_rule
