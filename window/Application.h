#pragma once
// The program's application object.

#include <QApplication>

namespace slide_rule {

class TApplication : public QApplication {
 public:
  // The window is laid out in screen pixels and scaled by the program itself
  // (DesignScaling); Qt's own scaling of device-independent pixels is turned
  // off so that the preview is drawn 1:1 on the screen's pixels. Call before
  // the application object exists.
  static void UseScreenPixels();

  TApplication(int& argc, char** argv);

  // Every handler runs through Dispatch; this catches what would otherwise
  // leave an event by another road, and reports it the same way.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The screen's vertical resolution in dots per inch, 96 without a screen.
int ScreenDotsPerInch();

}  // namespace slide_rule
