#pragma once
// The wait cursor over the program's windows while the user waits on the
// scheduler or a print job, for the holder's lifetime. A dialog that opens
// in the meantime (a password, a message) shows the ordinary cursor.

#include <QObject>

namespace slide_rule {

class WaitCursor : public QObject {
 public:
  WaitCursor();
  ~WaitCursor() override;
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int openDialogs_ = 0;
};

}  // namespace slide_rule
