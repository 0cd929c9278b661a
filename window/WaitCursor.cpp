/*
 * Pushes a wait cursor on Qt's override stack for the object's lifetime and, as an event filter on
 * the application, an arrow above it for each dialog from its showing to its hiding.
 */
#include "window/WaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace slide_rule {

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
}

WaitCursor::~WaitCursor() {
  qApp->removeEventFilter(this);
  // Arrows of dialogs still open come off before the wait cursor beneath them.
  for (; openDialogs_ > 0; --openDialogs_) QApplication::restoreOverrideCursor();
  QApplication::restoreOverrideCursor();
}

bool WaitCursor::eventFilter(QObject* watched, QEvent* event) {
  // The user answers a dialog: nothing is being waited for meanwhile.
  if (qobject_cast<QDialog*>(watched) != nullptr) {
    if (event->type() == QEvent::Show) {
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      ++openDialogs_;
    } else if (event->type() == QEvent::Hide && openDialogs_ > 0) {
      QApplication::restoreOverrideCursor();
      --openDialogs_;
    }
  }
  return false;
}

}  // namespace slide_rule
