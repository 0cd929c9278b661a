#include "window/WindowFont.h"

#include "fonts/SheetQFont.h"

namespace slide_rule {

QFont WindowFont(int pixels) {
  QFont font(SheetQFamily());
  font.setStyle(QFont::StyleNormal);
  font.setWeight(QFont::Normal);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace slide_rule
