// The assembled view on a screen of more device pixels than logical ones
// (Qt's scaling on, as on a high-density display; 2 unless QT_SCALE_FACTOR
// says otherwise): the front is drawn at the physical pixels, shown one to
// one from the first whole pixel of the view, and moved by physical pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>

#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"
#include "window/AssembledView.h"

namespace slide_rule {
namespace {

class AssembledHiDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(700, 400);
    view.show();
    QApplication::processEvents();
    ratio = view.devicePixelRatioF();
    ASSERT_GT(ratio, 1.0);
  }
  // The physical pixel under a logical position, counted from the view's first.
  int Physical(int logical) const { return static_cast<int>(std::floor(logical * ratio)); }

  TAssembledView view{kStandardPixelsPerInch, testing::SheetFace(), nullptr};
  qreal ratio = 0;
};

// Every pixel of the front, at `top` rows down the image, is the view's own.
void ExpectFrontAt(const QImage& image, int top, const TAssembledView& view) {
  const TBitmap& bitmap = view.Sheet().View();
  ASSERT_GE(image.width(), bitmap.Width());
  ASSERT_GE(image.height(), top + bitmap.Height());
  const int hairline = view.HairlineColumn();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(top + y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (x == hairline) continue;
      ASSERT_EQ(row[x] | 0xFF000000u, bitmap.DeviceScanLine(y)[x] | 0xFF000000u) << x << ", " << y;
    }
  }
}

TEST_F(AssembledHiDpi, DrawsAndShowsThePhysicalPixels) {
  const TBitmap& bitmap = view.Sheet().View();
  EXPECT_EQ(view.Sheet().Width(), Physical(700));
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), Physical(700));
  ExpectFrontAt(shown, 0, view);
  // The read-out's strip lies under the front, in logical pixels.
  EXPECT_EQ(view.ReadoutArea().y(), static_cast<int>(std::ceil(bitmap.Height() / ratio)));
}

// Below the window's tool strip, whose edge may fall inside a physical pixel
// (41 logical rows are 61.5 at 1.5): the front starts on the first whole
// pixel of the view, one for one, and is as wide as the whole pixels.
TEST_F(AssembledHiDpi, InAWindowFromItsFirstWholePixel) {
  QWidget window;
  window.resize(701, 441);
  TAssembledView inside(kStandardPixelsPerInch, testing::SheetFace(), &window);
  inside.setGeometry(1, 41, 700, 400);
  window.show();
  QApplication::processEvents();
  const int left = static_cast<int>(std::ceil(1 * ratio - 1e-6));
  const int top = static_cast<int>(std::ceil(41 * ratio - 1e-6));
  EXPECT_EQ(inside.Sheet().Width(), static_cast<int>(std::floor(701 * ratio + 1e-6)) - left);
  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ExpectFrontAt(shown.copy(left, 0, shown.width() - left, shown.height()), top, inside);
  // A click lands on the physical column under it.
  QTest::mouseClick(&inside, Qt::LeftButton, Qt::NoModifier, QPoint(301, 60));
  EXPECT_EQ(inside.HairlineColumn(), static_cast<int>(std::floor(302 * ratio)) - left);
}

TEST_F(AssembledHiDpi, MovesByPhysicalPixels) {
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
  QTest::mouseMove(&view, QPoint(310, 60));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(310, 60));
  const int dragged = Physical(310) - Physical(300);
  EXPECT_EQ(view.Sheet().SlideShift(), dragged);
  EXPECT_EQ(view.HairlineColumn(), Physical(310));
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.Sheet().SlideShift(), dragged - 1);
}

}  // namespace
}  // namespace slide_rule

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
