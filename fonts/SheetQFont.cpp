#include "fonts/SheetQFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <mutex>

#include "fonts/FontLocator.h"
#include "fonts/Typeface.h"
#include "units/Units.h"

namespace slide_rule {

// Qt could find the face through Fontconfig by name too, but only the file
// guarantees the same glyphs as the screen.
const QString& SheetQFamily() {
  static std::once_flag once;
  static QString family;
  std::call_once(once, [] {
    const FontFile& file = SheetFont();
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) throw FontNotFound("Qt could not load the Japanese font " + file.path + ".");
    // A collection registers every face; take the one that Fontconfig chose.
    family = families.at(file.index < families.size() ? file.index : 0);
  });
  return family;
}

QFont SheetQFont(int cellHeight, int deviceDpiY) {
  QFont font(SheetQFamily());
  // Qt sizes a face by its em; points convert to pixels at the device's dpi.
  font.setPointSizeF(PixelsToPoints(Typeface::Sheet().EmPixels(cellHeight), deviceDpiY));
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  // A missing glyph must not be taken quietly from another face.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace slide_rule
