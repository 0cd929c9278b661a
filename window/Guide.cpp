#include "window/Guide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace slide_rule {

QString GuidePath(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QStringLiteral("/" SLIDE_RULE_GUIDE_FROM_BINDIR));
}

void OpenGuide(const QString& programFolder) {
  const QString path = GuidePath(programFolder);
  if (!QFileInfo(path).isFile()) {
    throw std::runtime_error("使い方のページがありません: " + path.toStdString());
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    throw std::runtime_error("使い方のページを開けません: " + path.toStdString());
  }
}

}  // namespace slide_rule
