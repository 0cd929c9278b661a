#pragma once
// Operating a modal dialog from a test: a timer acts on the dialog as soon as
// it is shown, finding its widgets by object name.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

namespace slide_rule::testing {

// Runs `act` once on the modal dialog when it has been shown.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(QWidget&)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [this, act] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      timer_.stop();
      ran_ = true;
      act(*dialog);
    });
    timer_.start(5);
  }
  bool Ran() const { return ran_; }

 private:
  QTimer timer_;
  bool ran_ = false;
};

template <typename W>
W& Widget(QWidget& dialog, const char* name) {
  auto* widget = dialog.findChild<W*>(name);
  if (!widget) throw std::logic_error(std::string("no widget ") + name);
  return *widget;
}

inline QComboBox& Box(QWidget& dialog, const char* name) { return Widget<QComboBox>(dialog, name); }

// Selects the item of the combo box `box` whose text is `text`.
inline void Choose(QWidget& dialog, const char* box, const std::string& text) {
  QComboBox& combo = Box(dialog, box);
  const int index = combo.findText(QString::fromStdString(text));
  if (index < 0) throw std::logic_error("no item " + text);
  combo.setCurrentIndex(index);
}

// Types `text` into the editable combo box `box` over what it shows, key by
// key as a user does (an empty text clears it).
inline void Type(QWidget& dialog, const char* box, const std::string& text) {
  QLineEdit* line = Box(dialog, box).lineEdit();
  if (!line) throw std::logic_error(std::string(box) + " takes no typing");
  line->selectAll();
  // The first key replaces what is selected.
  if (text.empty()) {
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(line, &erase);
  }
  for (const QChar c : QString::fromStdString(text)) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(line, &key);
  }
}

inline void Press(QWidget& dialog, const char* button) { Widget<QPushButton>(dialog, button).click(); }

}  // namespace slide_rule::testing
