#include "window/Application.h"

#include <QScreen>
#include <cmath>

#include "units/Units.h"
#include "window/EventDispatch.h"

namespace slide_rule {

void TApplication::UseScreenPixels() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

int DotsPerInchOf(const QScreen* screen) {
  if (screen == nullptr) return kStandardPixelsPerInch;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

int ScreenDotsPerInch() { return DotsPerInchOf(QGuiApplication::primaryScreen()); }

int DeviceDotsPerInch(int dotsPerInch, double ratio) { return static_cast<int>(std::lround(dotsPerInch * ratio)); }

}  // namespace slide_rule
