/*
 * Sets up Qt for drawing in whole pixels, sends exceptions that escape an event to the error box,
 * and gives resolutions as rounded integers.
 */
#include "window/Application.h"

#include <QDirIterator>
#include <QIcon>
#include <QScreen>
#include <cmath>

#include "units/Units.h"
#include "window/EventDispatch.h"

namespace slide_rule {

namespace {

// The icons drawn for the hicolor theme at build time, in every size drawn.
QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) icon.addFile(files.next());
  return icon;
}

}  // namespace

void TApplication::UseScreenPixels() {
  // The first test counts a variable set to the empty string, the second does not: an empty
  // QT_SCREEN_SCALE_FACTORS still turns scaling off.
  if (qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING") ||
      !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS")) {
    return;
  }
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { setWindowIcon(ProgramIcon()); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    // False tells the sender the event was not handled; the exception must not travel on into Qt's
    // event loop.
    return false;
  }
}

int DotsPerInchOf(const QScreen* screen) {
  if (screen == nullptr) return kStandardPixelsPerInch;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

int ScreenDotsPerInch() { return DotsPerInchOf(QGuiApplication::primaryScreen()); }

// 96 dots per inch at a ratio of 1.5 give 144.
int DeviceDotsPerInch(int dotsPerInch, double ratio) { return static_cast<int>(std::lround(dotsPerInch * ratio)); }

}  // namespace slide_rule
