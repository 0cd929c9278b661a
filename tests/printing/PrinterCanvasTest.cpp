// The printer canvas painted on a QImage at a printer's resolution: the same
// pixel rules as the bitmap canvas wherever a vector device can keep them,
// and text in the sheet's face whose measured width is what is drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>

#include "raster/Bitmap.h"
#include "output/printing/PrinterCanvas.h"
#include "raster/RasterCanvas.h"

namespace slide_rule {
namespace {

constexpr int kDpi = 600;
constexpr TColor kGround = clGray;

TColor ColorOf(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// A QImage of the given size on a gray ground, with the printer's resolution.
QImage Ground(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(RedOf(kGround), GreenOf(kGround), BlueOf(kGround)));
  const int dotsPerMeter = static_cast<int>(kDpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

// Rows of characters: '.' ground, '#' black, 'w' white, 'r' red, '?' other.
char Symbol(TColor c) {
  return c == kGround ? '.' : c == clBlack ? '#' : c == clWhite ? 'w' : c == clRed ? 'r' : '?';
}

std::string Picture(const QImage& image) {
  std::string picture;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) picture += Symbol(ColorOf(image.pixel(x, y)));
    picture += '\n';
  }
  return picture;
}

std::string Picture(const TBitmap& bitmap) {
  std::string picture;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) picture += Symbol(bitmap.Pixel(x, y));
    picture += '\n';
  }
  return picture;
}

using Drawing = std::function<void(Canvas&)>;

std::string OnPrinterCanvas(int width, int height, const Drawing& draw) {
  QImage image = Ground(width, height);
  {
    QPainter painter(&image);
    PrinterCanvas canvas(painter, kDpi);
    draw(canvas);
  }
  return Picture(image);
}

std::string OnBitmapCanvas(int width, int height, const Drawing& draw) {
  TBitmap bitmap;
  bitmap.Canvas().SetBrushColor(kGround);
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  bitmap.Canvas().SetBrushColor(clWhite);
  draw(bitmap.Canvas());
  return Picture(bitmap);
}

void Line(Canvas& c, int width, int x0, int y0, int x1, int y1) {
  c.SetPenWidth(width);
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

// Horizontal and vertical strokes and rectangles are exact pixel boxes: the
// printer page shows the very pixels of the bitmap canvas, end pixels left
// out, pen widths in device pixels, dotted gaps in the brush colour.
TEST(PrinterCanvasTest, StraightStrokesMatchTheBitmapCanvas) {
  const struct {
    const char* name;
    Drawing draw;
  } cases[] = {
      {"width 1, rightwards", [](Canvas& c) { Line(c, 1, 2, 5, 12, 5); }},
      {"width 1, leftwards", [](Canvas& c) { Line(c, 1, 12, 5, 2, 5); }},
      {"width 2, downwards", [](Canvas& c) { Line(c, 2, 5, 2, 5, 12); }},
      {"width 3, upwards", [](Canvas& c) { Line(c, 3, 5, 12, 5, 2); }},
      {"width 3, rightwards", [](Canvas& c) { Line(c, 3, 2, 5, 12, 5); }},
      {"one pixel long", [](Canvas& c) { Line(c, 1, 4, 4, 5, 4); }},
      {"no length", [](Canvas& c) { Line(c, 3, 4, 4, 4, 4); }},
      {"path",
       [](Canvas& c) {
         c.SetPenColor(clRed);
         c.SetPenWidth(2);
         c.MoveTo(2, 2);
         c.LineTo(10, 2);
         c.LineTo(10, 9);
         c.LineTo(3, 9);
       }},
      {"dotted, gaps in the brush colour",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::psDot);
         Line(c, 1, 1, 3, 14, 3);
         Line(c, 1, 6, 13, 6, 4);
       }},
      {"dotted wide pen draws solid",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::psDot);
         Line(c, 2, 1, 3, 14, 3);
       }},
      {"rectangle", [](Canvas& c) { c.Rectangle(2, 3, 12, 10); }},
      {"rectangle, corners swapped, red width 3",
       [](Canvas& c) {
         c.SetPenColor(clRed);
         c.SetPenWidth(3);
         c.Rectangle(12, 10, 3, 2);
       }},
      {"rectangle 1 x 1", [](Canvas& c) { c.Rectangle(5, 5, 6, 6); }},
      {"rectangle without area", [](Canvas& c) { c.Rectangle(5, 5, 5, 9); }},
      {"beyond the edges", [](Canvas& c) { Line(c, 3, -20, 0, 40, 0); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(OnPrinterCanvas(15, 14, test.draw), OnBitmapCanvas(15, 14, test.draw));
  }
}

// Slanted lines are stroked: the start pixel is drawn, the end pixel is not,
// and the line is as long as its longer extent.
TEST(PrinterCanvasTest, SlantedLinesLeaveOutTheEndPixel) {
  const struct {
    int x0, y0, x1, y1;
  } lines[] = {{1, 1, 11, 11}, {11, 11, 1, 1}, {1, 2, 12, 6}, {12, 6, 1, 2}, {2, 1, 6, 12}, {6, 12, 2, 1}};
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1);
    QImage image = Ground(14, 14);
    {
      QPainter painter(&image);
      PrinterCanvas canvas(painter, kDpi);
      canvas.MoveTo(l.x0, l.y0);
      canvas.LineTo(l.x1, l.y1);
      EXPECT_EQ(canvas.PenX(), l.x1);
      EXPECT_EQ(canvas.PenY(), l.y1);
    }
    EXPECT_EQ(ColorOf(image.pixel(l.x0, l.y0)), clBlack);
    EXPECT_EQ(ColorOf(image.pixel(l.x1, l.y1)), kGround);
    const std::string picture = Picture(image);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)))
        << picture;
  }
}

struct Extent {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
  }
};

// A text cell TextWidth wide and one font height high is painted white over
// whatever lies there, and the glyphs fill it out to its measured width:
// the width that the sheet centres labels with is the width that is drawn.
TEST(PrinterCanvasTest, TextCellIsOpaqueAndAsWideAsMeasured) {
  const int height = 130;  // the sheet's font at a width of 10000 pixels
  const int x = 40;
  const int y = 30;
  for (const std::string text : {"燃費", "給油量・分", "(A)", "㍑"}) {
    SCOPED_TRACE(text);
    QImage image = Ground(900, 200);
    image.fill(Qt::black);
    int width = 0;
    {
      QPainter painter(&image);
      PrinterCanvas canvas(painter, kDpi);
      canvas.SetFontHeight(height);
      canvas.SetFontColor(clBlue);
      width = canvas.TextWidth(text);
      canvas.TextOut(x, y, text);
      EXPECT_EQ(canvas.PenX(), x + width);
      EXPECT_EQ(canvas.PenY(), y);
    }
    ASSERT_GT(width, 0);
    Extent ink;
    for (int py = 0; py < image.height(); ++py) {
      for (int px = 0; px < image.width(); ++px) {
        const TColor c = ColorOf(image.pixel(px, py));
        const bool inCell = px >= x && px < x + width && py >= y && py < y + height;
        if (!inCell) {
          ASSERT_EQ(c, clBlack) << "outside the cell at " << px << "," << py;
          continue;
        }
        ASSERT_NE(c, clBlack) << "the cell is not opaque at " << px << "," << py;
        if (c != clWhite) ink.Add(px, py);
      }
    }
    // The face's side bearings are a few percent of the em (about 1.1 cell heights).
    const int bearing = height / 8;
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.left, x + bearing);
    EXPECT_LE(ink.right, x + width);
    EXPECT_GE(ink.right, x + width - bearing);
    EXPECT_GE(ink.top, y);
    EXPECT_LE(ink.bottom, y + height);
  }
}

// The same face as the bitmap canvas: advances agree up to the rounding of
// each glyph there (the bitmap canvas rounds every advance to a pixel).
TEST(PrinterCanvasTest, TextWidthsAgreeWithTheBitmapFace) {
  QImage image = Ground(10, 10);
  QPainter painter(&image);
  PrinterCanvas printer(painter, kDpi);
  TBitmap bitmap;
  RasterCanvas& screen = bitmap.Canvas();
  for (int height : {20, 80, 130, 400}) {
    printer.SetFontHeight(height);
    screen.SetFontHeight(height);
    for (const std::string text : {"燃費", "60", "Vorodi 2000 Version 1.0.0    600dpi 仕様", "㍑"}) {
      SCOPED_TRACE(::testing::Message() << height << " " << text);
      const int characters = static_cast<int>(QString::fromStdString(text).size());
      EXPECT_NEAR(printer.TextWidth(text), screen.TextWidth(text), characters / 2 + 1);
    }
  }
}

TEST(PrinterCanvasTest, FontReportsThePrintersResolution) {
  QImage image = Ground(10, 10);
  QPainter painter(&image);
  PrinterCanvas canvas(painter, 1200);
  EXPECT_EQ(canvas.FontPixelsPerInch(), 1200);
  EXPECT_EQ(canvas.FontHeight(), 133);  // 8 points at 1200 dpi
  EXPECT_EQ(canvas.BrushColor(), clWhite);
}

// A font height of 0 (a sheet narrower than 39 pixels) has no width and
// draws nothing, not even the cell.
TEST(PrinterCanvasTest, ZeroFontHeightDrawsNothing) {
  QImage image = Ground(20, 20);
  {
    QPainter painter(&image);
    PrinterCanvas canvas(painter, kDpi);
    canvas.SetFontHeight(0);
    EXPECT_EQ(canvas.TextWidth("燃費"), 0);
    canvas.TextOut(3, 4, "燃費");
    EXPECT_EQ(canvas.PenX(), 3);
    EXPECT_EQ(canvas.PenY(), 4);
  }
  EXPECT_EQ(Picture(image), Picture(Ground(20, 20)));
}

}  // namespace
}  // namespace slide_rule
