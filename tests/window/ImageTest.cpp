// The preview's image control: the bitmap on the screen 1:1 at the top left.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <map>

#include "raster/Bitmap.h"
#include "window/Image.h"

namespace slide_rule {
namespace {

QRgb ScreenColor(TColor color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

// Run also under QT_SCALE_FACTOR 1.5 and 2: at a fractional ratio the
// control's logical corner (5, 5) falls on 7.5 physical pixels, and the
// bitmap must start on the next whole one, pixel for pixel, not resampled.
TEST(ImageTest, ShowsTheBitmapOneToOneOnPhysicalPixelsAtTheTopLeft) {
  QWidget window;
  window.setBackgroundRole(QPalette::Base);
  window.setAutoFillBackground(true);
  window.resize(60, 50);
  TImage image(&window);
  image.setGeometry(5, 5, 50, 40);
  const qreal ratio = image.devicePixelRatioF();
  const QRect device = image.DeviceArea();
  // Logical 5 to 55 across and 5 to 45 down, in whole physical pixels.
  const std::map<qreal, QRect> wholePixels = {
      {1.0, QRect(5, 5, 50, 40)}, {1.5, QRect(8, 8, 74, 59)}, {2.0, QRect(10, 10, 100, 80)}};
  ASSERT_TRUE(wholePixels.contains(ratio)) << ratio;
  EXPECT_EQ(device, wholePixels.at(ratio));
  // A bitmap smaller than the control, with a pattern that shows any shift,
  // stretch or mirror.
  TBitmap& bitmap = image.Bitmap();
  bitmap.SetFillColor(clWhite);
  bitmap.SetWidth(31);
  bitmap.SetHeight(17);
  const TColor colors[] = {clBlack, clMaroon, clGreen, clRed, clBlue, clGray};
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x) bitmap.FillBox(x, y, x + 1, y + 1, bitmap.InkOf(colors[(x * 7 + y * 3) % 6]));
  window.show();

  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), window.size() * ratio);
  const QPoint at = device.topLeft();
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x)
      ASSERT_EQ(shown.pixel(at + QPoint(x, y)), ScreenColor(bitmap.Pixel(x, y))) << x << "," << y;
  // Beyond the bitmap the window's background shows through.
  const QRgb background = window.palette().color(QPalette::Base).rgb();
  EXPECT_EQ(shown.pixel(at + QPoint(31, 0)), background);
  EXPECT_EQ(shown.pixel(at + QPoint(0, 17)), background);
  EXPECT_EQ(shown.pixel(at - QPoint(1, 1)), background);
  EXPECT_EQ(shown.pixel(device.bottomRight()), background);
}

TEST(ImageTest, WithoutABitmapOrWithAnEmptyOneShowsTheBackground) {
  QWidget window;
  window.setBackgroundRole(QPalette::Base);
  window.setAutoFillBackground(true);
  TImage image(&window);
  image.setGeometry(0, 0, 20, 10);
  window.show();
  const QRgb background = window.palette().color(QPalette::Base).rgb();
  EXPECT_FALSE(image.HasBitmap());
  EXPECT_EQ(window.grab().toImage().pixel(3, 3), background);

  image.Bitmap().SetWidth(0);
  image.Bitmap().SetHeight(10);
  EXPECT_TRUE(image.HasBitmap());
  EXPECT_EQ(window.grab().toImage().pixel(3, 3), background);
}

TEST(ImageTest, NeverAsksForRoom) {
  QWidget window;
  TImage image(&window);
  image.Bitmap().SetWidth(800);
  image.Bitmap().SetHeight(600);
  EXPECT_EQ(image.sizeHint(), QSize(0, 0));
  EXPECT_EQ(image.minimumSizeHint(), QSize(0, 0));
  EXPECT_EQ(image.Align(), TAlign::alNone);
}

}  // namespace
}  // namespace slide_rule
