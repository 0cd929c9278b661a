#pragma once
// The program's application object.

#include <QApplication>

class QScreen;

namespace slide_rule {

class TApplication : public QApplication {
 public:
  // The window is laid out for the screen's resolution by the program itself
  // (DesignScaling), so Qt's scaling by the screen's resolution is turned off.
  // A scale factor the desktop sets (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS)
  // still applies: Qt then scales the controls, and the preview draws on the
  // physical pixels. Call before the application object exists.
  static void UseScreenPixels();

  TApplication(int& argc, char** argv);

  // Every handler runs through Dispatch; this catches what would otherwise
  // leave an event by another road, and reports it the same way.
  bool notify(QObject* receiver, QEvent* event) override;
};

// A screen's vertical resolution in dots per inch, 96 without a screen.
int DotsPerInchOf(const QScreen* screen);
// The primary screen's.
int ScreenDotsPerInch();

// The resolution of the physical pixels under `dotsPerInch` logical ones at
// the device-pixel ratio `ratio`: what a drawing on those pixels is made for.
int DeviceDotsPerInch(int dotsPerInch, double ratio);

}  // namespace slide_rule
