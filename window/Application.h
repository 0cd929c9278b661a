#pragma once
// The program's application object.

#include <QApplication>

class QScreen;

namespace slide_rule {

class TApplication : public QApplication {
 public:
  // The window is laid out for the screen's resolution (Xft.dpi,
  // QT_FONT_DPI) by the program itself (DesignScaling), in whole pixels, so
  // Qt's scaling by the screen's resolution is turned off. A scale the
  // desktop sets still applies: QT_SCALE_FACTOR; a factor per screen
  // (QT_SCREEN_SCALE_FACTORS, as a desktop writes it for its scale), which
  // Qt honours only with its scaling on, and which then stands for the
  // screen's resolution as well (Qt reports 96 dpi beside it); and
  // QT_ENABLE_HIGHDPI_SCALING, when set, as it is. Qt then scales the
  // controls, and the preview draws on the physical pixels. Call before the
  // application object exists.
  static void UseScreenPixels();

  // Every window of the program wears the program's icon, the artwork the
  // desktop's menu shows.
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
