// The preview's image control: the bitmap on the screen 1:1 at the top left.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "raster/Bitmap.h"
#include "window/Image.h"

namespace slide_rule {
namespace {

QRgb ScreenColor(TColor color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

TEST(ImageTest, ShowsTheBitmapOneToOneAtTheTopLeft) {
  QWidget window;
  window.setBackgroundRole(QPalette::Base);
  window.setAutoFillBackground(true);
  window.resize(60, 50);
  TImage image(&window);
  image.setGeometry(5, 5, 50, 40);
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

  const QImage shown = window.grab(image.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(50, 40));
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x) ASSERT_EQ(shown.pixel(x, y), ScreenColor(bitmap.Pixel(x, y))) << x << "," << y;
  // Beyond the bitmap the window's background shows through.
  const QRgb background = window.palette().color(QPalette::Base).rgb();
  EXPECT_EQ(shown.pixel(31, 0), background);
  EXPECT_EQ(shown.pixel(0, 17), background);
  EXPECT_EQ(shown.pixel(49, 39), background);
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
