// The printer canvas: a PDF page drawn on it, as the printer's raster engines
// (ghostscript, poppler) render it at the page's resolution, holds the very
// pixels of the raster canvas outside the text cells, slanted lines included;
// texts stay text, in the cells the bitmaps give them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "drawing/SlideRule.h"
#include "page/PageGrid.h"
#include "page/PdfPage.h"
#include "page/PrinterCanvas.h"
#include "raster/BitmapCanvas.h"
#include "tests/printing/PageComparison.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr int kDpi = 600;

TColor ColorOf(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// A QImage filled with one colour, with the printer's resolution.
QImage Ground(int width, int height, Qt::GlobalColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  const int dotsPerMeter = static_cast<int>(kDpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

// The sheet on a landscape page of about A4 without margins, at `dpi`,
// written by the PDF writer that print jobs use. The page is whole pixels
// wide and high at 300 and 600 dpi (whole multiples of 6 points), so that
// the pixel grid of every renderer, whichever corner it counts from, is the
// canvas's.
std::filesystem::path WriteSheetPdf(const std::filesystem::path& folder, int dpi, QSize& pageSize) {
  const QPageSize paper(QSizeF(594, 840), QPageSize::Point, QStringLiteral("A4 in whole pixels"),
                        QPageSize::ExactMatch);
  const PdfPageSetup setup{QPageLayout(paper, QPageLayout::Landscape, QMarginsF()), dpi, "sheet", {}, Inks::kColours};
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    PdfPage page(bytes, setup, testing::SheetFace(), OnPrintableArea(dpi));
    pageSize = QSize(page.Placement().width, page.Placement().height);
    DrawSlideRule(page.Canvas(), pageSize.width(), false);
    page.Finish();
  }
  const std::filesystem::path pdf = folder / "sheet.pdf";
  WriteText(pdf, bytes.data().toStdString());
  return pdf;
}

struct RenderCase {
  const char* name;
  PageRenderer renderer;
  int dpi;
};

void PrintTo(const RenderCase& test, std::ostream* out) { *out << test.name; }

class PdfPageTest : public ::testing::TestWithParam<RenderCase> {};

// Every line of the sheet, the index triangles' 1-pixel diagonals and the
// 3-pixel slanted edges of the flap and the notch included, is where the
// raster canvas puts it; so is every white pixel between them.
TEST_P(PdfPageTest, EqualsTheRasterCanvasOutsideTheTextCells) {
  const RenderCase& test = GetParam();
  TempDirectory dir;
  QSize pageSize;
  const auto pdf = WriteSheetPdf(dir.path(), test.dpi, pageSize);
  RasterSheet sheet;
  DrawRasterSheet(sheet, pageSize.width(), pageSize.height(), test.dpi);
  const QImage page = RenderPage(pdf, test.renderer, test.dpi);
  ASSERT_GE(page.width(), pageSize.width());
  ASSERT_GE(page.height(), pageSize.height());
  const PageDifference difference = CompareOutsideCells(page, QPoint(0, 0), sheet);
  EXPECT_EQ(difference.pixels, 0) << "page " << page.width() << " x " << page.height() << ":" << difference.firstFew;
}

INSTANTIATE_TEST_SUITE_P(Renderers, PdfPageTest,
                         ::testing::Values(RenderCase{"Ghostscript300dpi", PageRenderer::kGhostscript, 300},
                                           RenderCase{"Poppler300dpi", PageRenderer::kPoppler, 300},
                                           RenderCase{"Ghostscript600dpi", PageRenderer::kGhostscript, 600},
                                           RenderCase{"Poppler600dpi", PageRenderer::kPoppler, 600}),
                         RowName());

// A4 (842 x 595 pt, 7016.67 x 4958.33 pixels at 600 dpi) with margins of
// 12.2 pt (101.67 pixels), set up as the sheet file's page (the margins in
// the page layout, which the PDF writer rounds to whole pixels) and as a print
// job's (the printable area of a paper the page's size, placed on its grid).
// Each renderer counts its pixels from its own edges of the page, and both
// hold the raster canvas's pixels.
constexpr double kMargin = 12.2;

PdfPageSetup FileSetup(int dpi) {
  return {QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(kMargin, kMargin, kMargin, kMargin),
                      QPageLayout::Point),
          dpi,
          "file",
          {},
          Inks::kColours};
}

// The PDF writer's A4 in whole points, so that the renderer's page is the
// paper the placement assumes (no spooler centres it here).
constexpr double kPageWidth = 595;
constexpr double kPageLength = 842;

PdfPageSetup JobSetup(int dpi) {
  const QPageSize paper(QSizeF(kPageWidth, kPageLength), QPageSize::Point, QStringLiteral("A4 in whole points"),
                        QPageSize::ExactMatch);
  return {QPageLayout(paper, QPageLayout::Landscape, QMarginsF()), dpi, "job", {}, Inks::kColours};
}

PagePlacer JobPlacer(int dpi) {
  const PaperArea area{kPageWidth, kPageLength, kMargin, kMargin, kPageWidth - kMargin, kPageLength - kMargin};
  return OnDriverGrid(PaperGrid{area, dpi, dpi, std::nullopt});
}

struct FractionalCase {
  const char* name;
  PageRenderer renderer;
  PdfPageSetup (*setup)(int dpi);
  PagePlacer (*placer)(int dpi);
};

void PrintTo(const FractionalCase& test, std::ostream* out) { *out << test.name; }

class FractionalPageTest : public ::testing::TestWithParam<FractionalCase> {};

TEST_P(FractionalPageTest, EqualsTheRasterCanvasOutsideTheTextCells) {
  const int dpi = kDpi;
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QSize drawnSize;
  {
    PdfPage page(pdf, GetParam().setup(dpi), testing::SheetFace(), GetParam().placer(dpi));
    drawnSize = QSize(page.Placement().width, page.Placement().height);
    DrawSlideRule(page.Canvas(), drawnSize.width(), false);
    page.Finish();
  }
  TempDirectory dir;
  const std::filesystem::path file = dir.path() / "fractional.pdf";
  WriteText(file, pdf.data().toStdString());
  RasterSheet sheet;
  DrawRasterSheet(sheet, drawnSize.width(), drawnSize.height(), dpi);
  const QRect drawn = DrawnExtent(sheet.bitmap);
  const QImage rendered = RenderPage(file, GetParam().renderer, dpi);
  const QRect found = DrawnExtent(rendered);
  ASSERT_EQ(found.width(), drawn.width());
  ASSERT_EQ(found.height(), drawn.height());
  const PageDifference difference = CompareOutsideCells(rendered, found.topLeft() - drawn.topLeft(), sheet);
  EXPECT_EQ(difference.pixels, 0) << difference.firstFew;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, FractionalPageTest,
    ::testing::Values(FractionalCase{"FileGhostscript", PageRenderer::kGhostscript, FileSetup, OnPrintableArea},
                      FractionalCase{"FilePoppler", PageRenderer::kPoppler, FileSetup, OnPrintableArea},
                      FractionalCase{"JobGhostscript", PageRenderer::kGhostscript, JobSetup, JobPlacer},
                      FractionalCase{"JobPoppler", PageRenderer::kPoppler, JobSetup, JobPlacer}),
    RowName());

// Boxes that the page gathers into one fill, joins into fewer, and dotted
// lines whose gaps are one box of the brush under the dashes: side by side
// and touching at a corner, in the same colour and in others, dotted lines
// ending inside a dash or a gap, cut by the page's edge, over a line drawn
// before and under one drawn after, a fan of lines, a thick slanted line
// over it and ticks of unequal lengths. Each is where the raster canvas puts
// it.
void DrawMergeableBoxes(PixelCanvas& canvas) {
  const auto box = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas.SetBrushColor(color);
    canvas.FillRect(x1, y1, x2, y2);
  };
  box(clRed, 10, 10, 30, 30);  // then its neighbours on the right, one in another colour
  box(clBlue, 30, 10, 50, 30);
  box(clRed, 50, 10, 70, 30);
  box(clGreen, 80, 10, 100, 30);  // touching at corners, in one colour and in two
  box(clGreen, 100, 30, 120, 50);
  box(clMaroon, 120, 10, 140, 30);
  const auto line = [&](TPenStyle style, TColor pen, int width, int x0, int y0, int x1, int y1) {
    canvas.SetPenStyle(style);
    canvas.SetPenColor(pen);
    canvas.SetPenWidth(width);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
  };
  canvas.SetBrushColor(clGreen);                         // gaps that show on white paper
  line(TPenStyle::psDot, clBlack, 1, 10, 60, 18, 60);    // ends in its second dash
  line(TPenStyle::psDot, clBlack, 1, 10, 65, 25, 65);    // ends in a gap
  line(TPenStyle::psDot, clBlack, 1, 10, 70, 10, 81);    // downwards
  line(TPenStyle::psDot, clBlack, 1, -5, 100, 30, 100);  // from left of the page
  line(TPenStyle::psDot, clBlue, 1, 30, 130, 30, -4);    // upwards off the page
  line(TPenStyle::psDot, clBlack, 1, 70, 60, 100, 75);   // slanted
  line(TPenStyle::psSolid, clRed, 3, 45, 55, 45, 95);    // under the next dotted line
  canvas.SetBrushColor(clWhite);
  line(TPenStyle::psDot, clBlack, 1, 30, 70, 60, 70);
  line(TPenStyle::psDot, clBlack, 1, 30, 80, 60, 80);  // under the next solid line
  line(TPenStyle::psSolid, clRed, 1, 52, 75, 52, 90);
  canvas.SetBrushColor(clBlue);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  canvas.Rectangle(150, 10, 170, 23);  // a dotted outline over the fill of its own brush
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetPenColor(clRed);
  for (int s = 180; s <= 220; ++s) {  // a fan, whose runs join into rows
    canvas.MoveTo(200, 40);
    canvas.LineTo(s, 100);
  }
  line(TPenStyle::psSolid, clBlack, 3, 190, 30, 215, 120);  // overlapping runs, over the fan
  for (int x = 240; x < 260; x += 3) line(TPenStyle::psSolid, clBlue, 1, x, 100, x, 110 + x % 7);  // ticks
  line(TPenStyle::psSolid, clBlue, 2, 238, 105, 262, 105);                                         // across them
}

// The boxes on a page of `pagePoints` at 600 dpi: 36 x 18 pt is whole
// pixels (300 x 150). On a page that is not (Qt's PDF writer makes it whole
// points, thirds of a pixel here) the drawing moves midway between the grids
// counted from the page's two edges, a sixth of a pixel off each: box edges
// on one side of each axis then lie outwards of a renderer's grid and need
// their inset, or the renderer paints the pixels beyond them. 37 x 20 pt
// (308.33 x 166.67 pixels) moves the drawing right and up, 38 x 19 pt
// (316.67 x 158.33) left and down. Both renderers count their columns from
// the left edge; poppler its rows from the top, ghostscript from the bottom.
struct BoxesCase {
  const char* name;
  PageRenderer renderer;
  QSizeF pagePoints;
};

void PrintTo(const BoxesCase& test, std::ostream* out) { *out << test.name; }

class MergedBoxesTest : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(MergedBoxesTest, EqualTheRasterCanvas) {
  const BoxesCase& test = GetParam();
  const QPageSize paper(test.pagePoints, QPageSize::Point, QStringLiteral("boxes"), QPageSize::ExactMatch);
  const PdfPageSetup setup{QPageLayout(paper, QPageLayout::Portrait, QMarginsF()), kDpi, "boxes", {}, Inks::kColours};
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QSize pageSize;
  {
    PdfPage page(bytes, setup, testing::SheetFace(), OnPrintableArea(kDpi));
    pageSize = QSize(page.Placement().width, page.Placement().height);
    DrawMergeableBoxes(page.Canvas());
    page.Finish();
  }
  TempDirectory dir;
  const std::filesystem::path pdf = dir.path() / "boxes.pdf";
  WriteText(pdf, bytes.data().toStdString());
  RasterSheet expected;
  expected.bitmap.Reset(pageSize.width(), pageSize.height(), clWhite);
  BitmapCanvas raster(expected.bitmap, kDpi, testing::SheetFace());
  DrawMergeableBoxes(raster);
  const QImage page = RenderPage(pdf, test.renderer, kDpi);
  // The drawing takes the page's pixels rounded to the nearest; poppler
  // renders a fraction of a pixel as one more, which must stay white.
  ASSERT_GE(page.width(), pageSize.width());
  ASSERT_GE(page.height(), pageSize.height());
  ASSERT_LE(page.width(), std::ceil(PointsToPixels(test.pagePoints.width(), kDpi)));
  ASSERT_LE(page.height(), std::ceil(PointsToPixels(test.pagePoints.height(), kDpi)));
  const PageDifference difference = CompareOutsideCells(page, QPoint(0, 0), expected);
  EXPECT_EQ(difference.pixels, 0) << difference.firstFew;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, MergedBoxesTest,
    ::testing::Values(BoxesCase{"Ghostscript", PageRenderer::kGhostscript, {36, 18}},
                      BoxesCase{"Poppler", PageRenderer::kPoppler, {36, 18}},
                      BoxesCase{"GhostscriptMovedRightAndUp", PageRenderer::kGhostscript, {37, 20}},
                      BoxesCase{"PopplerMovedRightAndUp", PageRenderer::kPoppler, {37, 20}},
                      BoxesCase{"GhostscriptMovedLeftAndDown", PageRenderer::kGhostscript, {38, 19}},
                      BoxesCase{"PopplerMovedLeftAndDown", PageRenderer::kPoppler, {38, 19}}),
    RowName());

// The page's texts are text in the PDF, found by a text extractor.
TEST(PrinterCanvasTest, TextsStaySelectableText) {
  TempDirectory dir;
  QSize pageSize;
  const std::string text = PdfText(WriteSheetPdf(dir.path(), 300, pageSize));
  for (const char* caption : {"燃費", "距離", "給油量・分", "単位変換指標", "(km/㍑)", "300dpi 仕様"}) {
    EXPECT_NE(text.find(caption), std::string::npos) << caption << " not in:\n" << text;
  }
}

// A text cell as wide as the bitmap canvas measures it and one font height
// high is painted white over whatever lies there, and the letters stay in it.
struct CellRow {
  std::string name;
  std::string text;
};

class TextCellTest : public ::testing::TestWithParam<CellRow> {};

TEST_P(TextCellTest, IsOpaqueAndAsWideAsOnTheBitmap) {
  const std::string& text = GetParam().text;
  const int height = 130;  // the sheet's font at a width of 10000 pixels
  const int x = 40;
  const int y = 30;
  TBitmap bitmap;
  BitmapCanvas screen(bitmap, kDpi, testing::SheetFace());
  screen.SetFontHeight(height);
  QImage image = Ground(900, 200, Qt::black);
  int width = 0;
  {
    QPainter painter(&image);
    PrinterCanvas canvas(painter, kDpi, testing::SheetFace());
    canvas.SetFontHeight(height);
    canvas.SetFontColor(clBlue);
    width = canvas.TextWidth(text);
    canvas.TextOut(x, y, text);
    EXPECT_EQ(canvas.PenX(), x + width);
    EXPECT_EQ(canvas.PenY(), y);
  }
  EXPECT_EQ(width, screen.TextWidth(text));
  ASSERT_GT(width, 0);
  QRect ink;
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      const TColor c = ColorOf(image.pixel(px, py));
      const bool inCell = px >= x && px < x + width && py >= y && py < y + height;
      if (!inCell) {
        ASSERT_EQ(c, clBlack) << "outside the cell at " << px << "," << py;
        continue;
      }
      ASSERT_NE(c, clBlack) << "the cell is not opaque at " << px << "," << py;
      if (c != clWhite) ink |= QRect(px, py, 1, 1);
    }
  }
  // The letters reach from near the cell's start to near its end: the
  // face's side bearings are a few percent of the em (about 1.1 cell heights).
  const int bearing = height / 8;
  EXPECT_LE(ink.left(), x + bearing);
  EXPECT_GE(ink.right() + 1, x + width - bearing);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextCellTest,
                         ::testing::Values(CellRow{"TwoKanji", "燃費"}, CellRow{"KanaAmongKanji", "給油量・分"},
                                           CellRow{"Parentheses", "(A)"}, CellRow{"SquareLitre", "㍑"}),
                         RowName());

// Where two images of one size first differ, as "x,y", or "none".
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "none";
}

// A run's letters lie at the face's whole-pixel advances, as on the bitmaps,
// not at Qt's own spacing: the run paints what its letters paint one by one,
// each at the pen position the previous one leaves.
class TextRunTest : public ::testing::TestWithParam<CellRow> {};

TEST_P(TextRunTest, PaintsItsLettersAtTheFacesAdvances) {
  const int height = 130;
  const std::string& run = GetParam().text;
  QImage together = Ground(1600, 200, Qt::black);
  QImage apart = Ground(1600, 200, Qt::black);
  {
    QPainter painter(&together);
    PrinterCanvas canvas(painter, kDpi, testing::SheetFace());
    canvas.SetFontHeight(height);
    canvas.TextOut(40, 30, run);
  }
  {
    QPainter painter(&apart);
    PrinterCanvas canvas(painter, kDpi, testing::SheetFace());
    canvas.SetFontHeight(height);
    canvas.MoveTo(40, 30);
    for (char32_t c : DecodeUtf8(run)) {
      const QByteArray letter = QString::fromUcs4(&c, 1).toUtf8();
      canvas.TextOut(canvas.PenX(), canvas.PenY(), letter.toStdString());
    }
  }
  EXPECT_EQ(FirstDifference(together, apart), "none");
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRunTest,
                         ::testing::Values(CellRow{"KanaAmongKanji", "給油量・分"}, CellRow{"Unit", "(km/㍑)"},
                                           CellRow{"Time", "1:00"}, CellRow{"EditionLine", "300dpi 仕様"}),
                         RowName());

TEST(PrinterCanvasTest, FontReportsThePrintersResolution) {
  QImage image = Ground(10, 10, Qt::gray);
  QPainter painter(&image);
  PrinterCanvas canvas(painter, 1200, testing::SheetFace());
  EXPECT_EQ(canvas.FontPixelsPerInch(), 1200);
  EXPECT_EQ(canvas.FontHeight(), 133);  // 8 points at 1200 dpi
  EXPECT_EQ(canvas.BrushColor(), clWhite);
}

// A font height of 0 (a sheet narrower than 39 pixels) has no width and
// draws nothing, not even the cell.
TEST(PrinterCanvasTest, ZeroFontHeightDrawsNothing) {
  QImage image = Ground(20, 20, Qt::gray);
  {
    QPainter painter(&image);
    PrinterCanvas canvas(painter, kDpi, testing::SheetFace());
    canvas.SetFontHeight(0);
    EXPECT_EQ(canvas.TextWidth("燃費"), 0);
    canvas.TextOut(3, 4, "燃費");
    EXPECT_EQ(canvas.PenX(), 3);
    EXPECT_EQ(canvas.PenY(), 4);
  }
  EXPECT_EQ(image, Ground(20, 20, Qt::gray));
}

}  // namespace
}  // namespace slide_rule
