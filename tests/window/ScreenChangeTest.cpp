// The preview follows its window to another screen: drawn anew for that
// screen's device-pixel ratio and resolution. Two screens of Qt's offscreen
// platform, described in a configuration file made before the application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"
#include "tests/window/WindowFixture.h"
#include "window/Application.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

class ScreenChangeTest : public WindowFixture {};

// The sheet as the preview must hold it: white over `size`, the sheet as
// wide as fits, for `dotsPerInch`.
bool HoldsTheSheet(const TBitmap& bitmap, QSize size, int dotsPerInch) {
  // The expected picture is drawn here independently of the window, so both the sheet's width and
  // its resolution are put to the test.
  TBitmap reference;
  reference.Reset(size.width(), size.height(), clWhite);
  BitmapCanvas canvas(reference, dotsPerInch, testing::SheetFace());
  DrawSlideRule(canvas, SheetWidthToFit(size.width(), size.height()), false);
  // Sizes are compared before any row is read: the loop takes its row count from `size` and its
  // byte count from `bitmap`, which suit both bitmaps only when they are equally large.
  if (bitmap.Width() != size.width() || bitmap.Height() != size.height()) return false;
  for (int y = 0; y < size.height(); ++y) {
    if (std::memcmp(bitmap.ScanLine(y), reference.ScanLine(y), bitmap.BytesPerLine()) != 0) return false;
  }
  return true;
}

TEST_F(ScreenChangeTest, ThePreviewIsDrawnAnewForTheScreensRatioAndResolution) {
  QScreen* standard = nullptr;
  QScreen* dense = nullptr;
  // Sorted by the name given in the configuration that main writes; a screen with any other name
  // counts as the standard one.
  for (QScreen* screen : QGuiApplication::screens()) (screen->name() == "Dense" ? dense : standard) = screen;
  ASSERT_TRUE(standard != nullptr && dense != nullptr);
  TfrmSlideRule window(NkPrinter(), testing::SheetFace(), 96);
  window.setScreen(standard);
  window.resize(900, 400);
  window.show();
  QApplication::processEvents();
  ASSERT_EQ(window.screen(), standard);
  ASSERT_EQ(window.devicePixelRatioF(), 1.0);
  // 400 rows less the panel's 41 leave 359 for the image, at ratio 1 one pixel each.
  EXPECT_TRUE(HoldsTheSheet(window.Image1->Bitmap(), QSize(900, 359), 96));

  // Moved through the native window's handle, which is there because the window has been shown.
  window.windowHandle()->setScreen(dense);  // ratio 2 at 120 dpi
  QApplication::processEvents();
  ASSERT_EQ(window.devicePixelRatioF(), 2.0);
  EXPECT_EQ(window.size(), QSize(900, 400));
  // The window keeps its 900 x 400 while the bitmap doubles: 900 * 2 = 1800 columns, 359 * 2 = 718
  // rows, and 120 dpi * 2 = 240 pixels per inch.
  EXPECT_TRUE(HoldsTheSheet(window.Image1->Bitmap(), QSize(1800, 718), 240));

  window.windowHandle()->setScreen(standard);
  QApplication::processEvents();
  // Going back must give the first picture again, with nothing kept from the dense screen.
  EXPECT_TRUE(HoldsTheSheet(window.Image1->Bitmap(), QSize(900, 359), 96));
}

}  // namespace
}  // namespace slide_rule

// A main of its own, because Qt reads its platform and screens when the application is
// constructed, before a test could set them.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Declared before the application, so it is destroyed after it and the configuration file stays
  // there throughout the run.
  const slide_rule::TempDirectory directory;
  const std::string config = (directory.path() / "screens.json").string();
  // The stream is a temporary: it is closed, and the file complete, at the end of this statement,
  // before Qt opens it.
  std::ofstream(config) << R"({"screens": [
    {"name": "Standard", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Dense", "x": 1280, "y": 0, "width": 1280, "height": 800, "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 2}
  ]})";
  const std::string platform = "offscreen:configfile=" + config;
  std::vector<char*> arguments(argv, argv + argc);
  // Placed right after the program's name. The vector holds only pointers, so `platform` has to
  // live as long as the application uses its arguments.
  arguments.insert(arguments.begin() + 1, {const_cast<char*>("-platform"), const_cast<char*>(platform.c_str())});
  int count = static_cast<int>(arguments.size());
  slide_rule::TApplication::UseScreenPixels();
  slide_rule::TApplication application(count, arguments.data());
  return RUN_ALL_TESTS();
}
