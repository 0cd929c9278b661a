// The assembled view on a screen of two device pixels per logical pixel
// (Qt's scaling on, as on a high-density display): the front is drawn at the
// physical pixels, shown one to one, and moved by physical pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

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
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);
  }
  TAssembledView view{kStandardPixelsPerInch, testing::SheetFace(), nullptr};
};

TEST_F(AssembledHiDpi, DrawsAndShowsThePhysicalPixels) {
  const TBitmap& bitmap = view.Sheet().View();
  EXPECT_EQ(view.Sheet().Width(), 1400);
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), 1400);
  ASSERT_GE(shown.height(), bitmap.Height());
  const int hairline = view.HairlineColumn();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (x == hairline) continue;
      ASSERT_EQ(row[x] | 0xFF000000u, bitmap.DeviceScanLine(y)[x] | 0xFF000000u) << x << ", " << y;
    }
  }
  // The read-out line lies under the front, in logical pixels.
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("AssembledReadout"))->y(), (bitmap.Height() + 1) / 2);
}

TEST_F(AssembledHiDpi, MovesByPhysicalPixels) {
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
  QTest::mouseMove(&view, QPoint(310, 60));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(310, 60));
  EXPECT_EQ(view.Sheet().SlideShift(), 20);
  EXPECT_EQ(view.HairlineColumn(), 620);
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.Sheet().SlideShift(), 19);
}

}  // namespace
}  // namespace slide_rule

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
