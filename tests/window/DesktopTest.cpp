// The program on the desktop: its windows' icon, and how the desktop's scale
// reaches the window. The scale's test runs once as it is, and again by CTest
// under each way a desktop sets the scale, with the ratio and the resolution
// the preview must then be drawn for (SLIDE_RULE_EXPECTED_RATIO,
// SLIDE_RULE_EXPECTED_DPI; 1 and 96 without them).

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "units/Units.h"
#include "window/Application.h"

namespace slide_rule {
namespace {

double ExpectedRatio() {
  bool given = false;
  const double ratio = qEnvironmentVariable("SLIDE_RULE_EXPECTED_RATIO").toDouble(&given);
  return given ? ratio : 1.0;
}

int ExpectedDotsPerInch() {
  bool given = false;
  const int dpi = qEnvironmentVariableIntValue("SLIDE_RULE_EXPECTED_DPI", &given);
  return given ? dpi : kStandardPixelsPerInch;
}

TEST(DesktopScaleTest, TheWindowDrawsOnTheScaledPixelsAtTheirResolution) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), ExpectedRatio());
  QWidget window;
  window.resize(200, 100);
  window.show();
  EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), ExpectedRatio());
  // What the preview and the assembled view are drawn for.
  EXPECT_EQ(DeviceDotsPerInch(DotsPerInchOf(window.screen()), window.devicePixelRatioF()), ExpectedDotsPerInch());
}

// Every window wears the icons the desktop's menu shows, in each size drawn.
TEST(ProgramIconTest, IsTheArtworkInstalledForTheMenu) {
  const QIcon icon = QApplication::windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  ASSERT_FALSE(sizes.isEmpty());
  for (const QSize& size : sizes) {
    const QString name = QString::number(size.width()) + "x" + QString::number(size.height());
    const QImage installed(QStringLiteral(SLIDE_RULE_ICON_DIR "/") + name + QStringLiteral("/slide_rule.png"));
    ASSERT_FALSE(installed.isNull()) << name.toStdString();
    EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
              installed.convertToFormat(QImage::Format_ARGB32))
        << name.toStdString();
  }
}

}  // namespace
}  // namespace slide_rule
