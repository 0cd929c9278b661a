// The sheet's proportion: the area sized for a width holds the sheet at
// exactly that width, and one row less does not.

#include <gtest/gtest.h>

#include <climits>

#include "drawing/SheetProportion.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

struct AreaRow {
  const char* name;
  int width;
  int height;  // the least height that holds the sheet at `width`
};

class HeightToFitSheetTest : public ::testing::TestWithParam<AreaRow> {};

TEST_P(HeightToFitSheetTest, HoldsTheSheetAtItsWidthAndNoRowLess) {
  const AreaRow& row = GetParam();
  EXPECT_EQ(HeightToFitSheet(row.width), row.height);
  EXPECT_EQ(SheetWidthToFit(row.width, row.height), row.width);
  EXPECT_LT(SheetWidthToFit(row.width, row.height - 1), row.width);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeightToFitSheetTest,
                         ::testing::Values(AreaRow{"OnePixel", 1, 1}, AreaRow{"WholeHundred", 100, 67},
                                           // 67 * 1013 / 100 = 678.71: the truncated height loses two columns of sheet.
                                           AreaRow{"DefaultWindowAt1920", 1013, 679}, AreaRow{"ToolStrip", 665, 446},
                                           AreaRow{"WidestBitmap", 3686, 2470},
                                           AreaRow{"LargestInt", INT_MAX, 1438814044}),
                         RowName());

}  // namespace
}  // namespace slide_rule
