#include "window/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace slide_rule {

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    return message + '.';
  }
  return message;
}

void ShowErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromStdString(ErrorBoxText(message)),
                  QMessageBox::Ok, QApplication::activeWindow());
  // Plain text: a message may contain "<" (a file name, say) and must show as it is.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace slide_rule
