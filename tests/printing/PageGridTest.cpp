// Where a drawing goes on a page measured in points: its pixel edges within
// a quarter pixel of the device grid counted from either edge of the page,
// which the printer canvas's inset of its boxes absorbs, and moved by no
// more than half a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "page/PageGrid.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

struct GridCase {
  const char* name;
  QSizeF pagePoints;
  QPointF corner;  // device pixels from the page's top-left corner
  int dpi;
};

void PrintTo(const GridCase& row, std::ostream* out) { *out << row.name; }

// How far `position` lies from the nearest whole pixel.
double OffGrid(double position) { return std::abs(position - std::round(position)); }

class PageGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(PageGridTest, DrawingLiesOnTheGridsFromBothEdges) {
  const GridCase& row = GetParam();
  const QPointF shift = GridShift(row.pagePoints, row.corner, row.dpi);
  const QPointF placed = row.corner + shift;
  const QPointF pagePixels(row.pagePoints.width() * row.dpi / 72, row.pagePoints.height() * row.dpi / 72);
  constexpr double kQuarter = 0.25 + 1e-9;
  EXPECT_LE(std::abs(shift.x()), 0.5);
  EXPECT_LE(std::abs(shift.y()), 0.5);
  EXPECT_LE(OffGrid(placed.x()), kQuarter) << "from the left edge, at " << placed.x();
  EXPECT_LE(OffGrid(placed.y()), kQuarter) << "from the top edge, at " << placed.y();
  EXPECT_LE(OffGrid(pagePixels.x() - placed.x()), kQuarter) << "from the right edge, at " << placed.x();
  EXPECT_LE(OffGrid(pagePixels.y() - placed.y()), kQuarter) << "from the bottom edge, at " << placed.y();
}

// A4 is 842 x 595 pt, 7016.67 x 4958.33 pixels at 600 dpi; at 180 dpi its
// height is 1487.5 pixels, the two grids half a pixel apart. A5 at 500 dpi
// is 4131.94 x 2916.67. Printers' margins (18 and 36 pt here) are whole
// pixels at 600 dpi, those of other PPDs (12.2 pt) are not.
INSTANTIATE_TEST_SUITE_P(Pages, PageGridTest,
                         testing::Values(GridCase{"WholePage", {792, 612}, {0, 0}, 300},
                                         GridCase{"A4At600", {842, 595}, {150, 300}, 600},
                                         GridCase{"A4At600CornerHalfwayBetweenPixels", {842, 595}, {150.5, 300.5}, 600},
                                         GridCase{"A4At600CornerAtAFraction", {842, 595}, {101.667, 101.667}, 600},
                                         GridCase{"A4At180GridsHalfAPixelApart", {842, 595}, {10, 10}, 180},
                                         GridCase{"A5At500", {595, 420}, {98, 98}, 500},
                                         GridCase{"A5At500CornerHalfwayBetweenPixels", {595, 420}, {98.5, 98.5}, 500}),
                         RowName());

// A landscape page on a driver's raster: the drawing's corner on the
// raster's pixels, and the printable area's whole pixels from there.
struct PlacementCase {
  const char* name;
  PaperGrid paper;
  QSizeF pagePoints;  // as the PDF writer makes the paper, landscape
  QPointF corner;
  int width;
  int height;
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class PlaceOnPaperTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceOnPaperTest, PutsTheDrawingOnTheRastersPixelsInsideThePrintableArea) {
  const PlacementCase& row = GetParam();
  const PagePlacement placed = PlaceOnPaper(row.paper, row.pagePoints, true);
  EXPECT_NEAR(placed.corner.x(), row.corner.x(), 1e-6);
  EXPECT_NEAR(placed.corner.y(), row.corner.y(), 1e-6);
  EXPECT_EQ(placed.width, row.width);
  EXPECT_EQ(placed.height, row.height);
}

// hpcups's CP2025 at 300 dpi. Letter (612 x 792 pt, margins 18 and 14.4):
// whole pixels everywhere, the page the paper's size; the area 763.2 x 576 pt
// (3180 x 2400 pixels) from 14.4 and 18 pt (60 and 75 pixels). A4 (595.44 x
// 841.68 pt) is written as 595 x 842 pt, which the spooler centres: the page
// lies 0.16 pt before the paper's bottom (0.67 px) and 0.22 pt inside its left
// edge (0.92 px). The raster's first row lies at 842 - 14.4 = 827.6 pt, so its
// last one ends at 827.6 - 3387 px = 14.72 pt (61.33 px), 0.32 pt inside the
// area's edge, and its first two rows reach above the area's top edge
// (827.28 pt): 3385 whole pixels from 61.33 + 0.67 = 62 on the page. Across,
// the raster starts on the area's edge (75 px, 74.08 on the page) and its
// 2331 pixels end on the area's other edge (577.44 pt).
// Non-square devices on Letter with the same margins are drawn at the finer
// grid that both resolutions divide, each drawing pixel a block of device
// pixels. At 600 x 1200 dpi (grid 600, blocks 1 x 2) the raster is 4800 x
// 12720 pixels from 18 pt (150 px) across and 14.4 pt (240 px) up: the page's
// x runs up the paper, 12720 / 2 = 6360 pixels from 240 / 2 = 120, its y
// 4800 from 150. At 1440 x 720 (grid 720, blocks 2 x 1) it is 11520 x 7632
// pixels from 360 across and 144 up: x 7632 from 144, y 11520 / 2 = 5760 from
// 360 / 2 = 180.
INSTANTIATE_TEST_SUITE_P(
    Rasters, PlaceOnPaperTest,
    testing::Values(
        PlacementCase{"HpcupsLetter",
                      {{612, 792, 18, 14.4, 594, 777.6}, 300, 300, PaperGrid::Raster{18, 777.6, 2400, 3180}},
                      {792, 612},
                      {60, 75},
                      3180,
                      2400},
        PlacementCase{"HpcupsA4",
                      {{595.44, 841.68, 18, 14.4, 577.44, 827.28}, 300, 300, PaperGrid::Raster{18, 827.6, 2331, 3387}},
                      {842, 595},
                      {62, 75 - 0.22 * 300 / 72},
                      3385,
                      2331},
        PlacementCase{"TallPixelsLetter",
                      {{612, 792, 18, 14.4, 594, 777.6}, 600, 1200, PaperGrid::Raster{18, 777.6, 4800, 12720}},
                      {792, 612},
                      {120, 150},
                      6360,
                      4800},
        PlacementCase{"WidePixelsLetter",
                      {{612, 792, 18, 14.4, 594, 777.6}, 1440, 720, PaperGrid::Raster{18, 777.6, 11520, 7632}},
                      {792, 612},
                      {144, 180},
                      7632,
                      5760}),
    RowName());

}  // namespace
}  // namespace slide_rule
