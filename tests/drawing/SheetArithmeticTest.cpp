// The conversion from sheet units to pixels, where half pixels decide.

#include <gtest/gtest.h>

#include "drawing/SheetArithmetic.h"
#include "drawing/SheetStrokes.h"
#include "tests/support/NamedCases.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule {
namespace {

struct ToPxCase {
  int width;
  int sheetUnits;
  int pixels;
};

class ToPxTest : public ::testing::TestWithParam<ToPxCase> {};

TEST_P(ToPxTest, RoundsTheExtendedProduct) {
  const ToPxCase c = GetParam();
  EXPECT_EQ(SheetUnits(c.width).ToPx(c.sheetUnits), c.pixels)
      << "width " << c.width << ", ToPx(" << c.sheetUnits << ")";
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, ToPxTest,
                         ::testing::Values(
                             // Width 10000: one pixel per sheet unit.
                             ToPxCase{10000, 10, 10}, ToPxCase{10000, 130, 130}, ToPxCase{10000, 6570, 6570},
                             ToPxCase{10000, 9900, 9900}, ToPxCase{1536, 130, 20}, ToPxCase{1536, 500, 77},
                             ToPxCase{1536, 25, 4}, ToPxCase{1536, 10, 2},
                             // Exact halves in extended precision go to the even neighbour.
                             ToPxCase{700, 1250, 88}, ToPxCase{700, 5750, 402}, ToPxCase{700, 130, 9},
                             // 921.5 exactly: the even neighbour is 922.
                             ToPxCase{1843, 5000, 922}, ToPxCase{3686, 2500, 922},
                             // The font height falls to 0 below 39 pixels and is kept as 0.
                             ToPxCase{38, 130, 0}, ToPxCase{39, 130, 1}, ToPxCase{0, 9900, 0}),
                         [](const ::testing::TestParamInfo<ToPxCase>& row) {
                           return "Width" + std::to_string(row.param.width) + "_" +
                                  std::to_string(row.param.sheetUnits) + "Units";
                         });

// In double precision, or in exact arithmetic, these two cases round the other
// way: width 700 would give 123, width 3300 would give 412. If the build lost
// the 80-bit format (a compiler flag, another platform) this test says so.
TEST(ExtendedPrecision, DecidesTheHalfPixels) {
  // SheetScale is the extended value nearest 0.07, and 0.07 * 1750 lands exactly on 122.5.
  EXPECT_EQ(SheetUnits(700).ToPx(1750), 122);
  // SheetScale lies above 0.33, and the product lies just above 412.5.
  EXPECT_EQ(SheetUnits(3300).ToPx(1250), 413);
}

struct Rounding {
  const char* name;
  Extended value;
  int rounded;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<Rounding> {};

TEST_P(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) { EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded); }

INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
                         ::testing::Values(Rounding{"Half", 0.5L, 0}, Rounding{"OneAndAHalf", 1.5L, 2},
                                           Rounding{"TwoAndAHalf", 2.5L, 2}, Rounding{"Half122", 122.5L, 122},
                                           Rounding{"Half921", 921.5L, 922}, Rounding{"MinusHalf", -0.5L, 0},
                                           Rounding{"MinusOneAndAHalf", -1.5L, -2},
                                           Rounding{"BelowAHalf", 2.4999999999L, 2},
                                           Rounding{"AboveAHalf", 2.5000000001L, 3}),
                         RowName());

struct OriginCase {
  const char* name;
  int width;
  int leftIndex;
  int origin;
};

class ScaleOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(ScaleOriginTest, OfTheThreeScales) {
  const OriginCase& c = GetParam();
  EXPECT_EQ(SheetUnits(c.width).ScaleOrigin(c.leftIndex), c.origin);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleOriginTest,
                         ::testing::Values(OriginCase{"Width10000From60", 10000, 60, 13203},
                                           OriginCase{"Width10000From600", 10000, 600, 21303},
                                           OriginCase{"Width10000From100", 10000, 100, 15000},
                                           OriginCase{"Width1536From60", 1536, 60, 2028},
                                           OriginCase{"Width1536From600", 1536, 600, 3272},
                                           OriginCase{"Width1536From100", 1536, 100, 2304}),
                         RowName());

TEST(LogPx, PutsADecadeOn8100SheetUnits) {
  const SheetUnits units(10000);
  EXPECT_EQ(units.LogPx(60), 14403);
  EXPECT_EQ(units.LogPx(600), 22503);
  // The left index of each scale at 1200, ten times it at 9300.
  EXPECT_EQ(units.LogPx(60) - units.ScaleOrigin(60), 1200);
  EXPECT_EQ(units.LogPx(600) - units.ScaleOrigin(60), 9300);
  EXPECT_EQ(units.LogPx(1000) - units.ScaleOrigin(100), 9300);
  EXPECT_EQ(units.LogPx(6000) - units.ScaleOrigin(600), 9300);
}

// Whole values take their logarithm from a table made once: it must be the
// logarithm worked out at the call, to the last bit, on every side of the
// table's end and at widths whose half pixels fall differently.
TEST(LogPx, OfAWholeValueIsTheLogPxOfThatValue) {
  for (const int width : {700, 1920, 4961, 99999}) {
    const SheetUnits units(width);
    for (int value = 1; value <= 6100; ++value) {
      ASSERT_EQ(units.LogPx(value), units.LogPx(static_cast<Extended>(value))) << value << " at width " << width;
    }
  }
}

TEST(CentringRule, TruncatesHalfTheWidth) {
  RecordingCanvas canvas;
  canvas.SetFontHeight(10);  // 5 pixels a character
  EXPECT_EQ(canvas.TextWidth("abcde"), 25);
  EXPECT_EQ(CentredLeft(canvas, 100, "abcde"), 88);
  canvas.SetFontHeight(8);  // 4 pixels a character
  EXPECT_EQ(canvas.TextWidth("abcdef"), 24);
  EXPECT_EQ(CentredLeft(canvas, 100, "abcdef"), 88);
}

}  // namespace
}  // namespace slide_rule
