// Where a drawing goes on a page measured in points: its pixel edges within
// a quarter pixel of the device grid counted from either edge of the page,
// which the printer canvas's inset of its boxes absorbs, and moved by no
// more than half a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "output/printing/PageGrid.h"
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
INSTANTIATE_TEST_SUITE_P(
    Pages, PageGridTest,
    testing::Values(GridCase{"WholePage", {792, 612}, {0, 0}, 300},
                    GridCase{"A4At600", {842, 595}, {150, 300}, 600},
                    GridCase{"A4At600CornerHalfwayBetweenPixels", {842, 595}, {150.5, 300.5}, 600},
                    GridCase{"A4At600CornerAtAFraction", {842, 595}, {101.667, 101.667}, 600},
                    GridCase{"A4At180GridsHalfAPixelApart", {842, 595}, {10, 10}, 180},
                    GridCase{"A5At500", {595, 420}, {98, 98}, 500},
                    GridCase{"A5At500CornerHalfwayBetweenPixels", {595, 420}, {98.5, 98.5}, 500}),
    RowName());

}  // namespace
}  // namespace slide_rule
