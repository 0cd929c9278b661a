#pragma once
// Stands in for the user at the error boxes: every modal message box that
// opens while the capture exists is read and closed with its OK button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

namespace slide_rule {

struct CapturedBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

class ErrorBoxCapture {
 public:
  ErrorBoxCapture() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOpenBox(); });
    timer_.start(5);
  }
  const std::vector<CapturedBox>& Boxes() const { return boxes_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CapturedBox& box : boxes_) texts.push_back(box.text);
    return texts;
  }

 private:
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes_.push_back(
        {box->windowTitle().toStdString(), box->text().toStdString(), box->icon(), box->standardButtons()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();  // not the box we expect; the test sees it in Boxes()
    }
  }

  QTimer timer_;
  std::vector<CapturedBox> boxes_;
};

}  // namespace slide_rule
