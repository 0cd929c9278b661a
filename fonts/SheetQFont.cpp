#include "fonts/SheetQFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <utility>

#include "fonts/FontLocator.h"
#include "fonts/Typeface.h"
#include "units/Units.h"

namespace slide_rule {

// Qt could find the face through Fontconfig by name too, but only the file
// guarantees the same glyphs as the screen. Qt's font database belongs to the
// process, so a file is registered with it once, whichever face asks.
QString SheetQFamily(const Typeface& face) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, QString> registered;
  const FontFile& file = face.File();
  const std::lock_guard lock(mutex);
  const auto known = registered.find({file.path, file.index});
  if (known != registered.end()) return known->second;
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.path));
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) throw FontNotFound("Qt could not load the Japanese font " + file.path + ".");
  // A collection registers every face; take the one that Fontconfig chose.
  const QString family = families.at(file.index < families.size() ? file.index : 0);
  registered.emplace(std::pair(file.path, file.index), family);
  return family;
}

QFont SheetQFont(const Typeface& face, int cellHeight, int deviceDpiY) {
  QFont font(SheetQFamily(face));
  // Qt sizes a face by its em; points convert to pixels at the device's dpi.
  font.setPointSizeF(PixelsToPoints(face.EmPixels(cellHeight), deviceDpiY));
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  // A missing glyph must not be taken quietly from another face.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace slide_rule
