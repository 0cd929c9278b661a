#include "WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "FontLocator.h"

namespace slide_rule {
namespace {

QString LoadFamily() {
  const FontFile& file = SheetFont();
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.path));
  if (id < 0) throw FontNotFound("The font file " + file.path + " could not be loaded.");
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) throw FontNotFound("The font file " + file.path + " holds no font family.");
  for (const QString& family : families) {
    if (family.compare(QLatin1String("IPAPGothic"), Qt::CaseInsensitive) == 0) return family;
  }
  return families.value(file.index, families.first());
}

}  // namespace

QFont WindowFont(int pixels) {
  static const QString family = LoadFamily();
  QFont font(family);
  font.setStyle(QFont::StyleNormal);
  font.setWeight(QFont::Normal);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace slide_rule
