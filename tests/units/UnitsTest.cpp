// The conversions every output and the window share: where they round.

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/NamedCases.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

// The ends of int, for rows whose product needs 64 bits although the quotient fits an int again.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct MulDivCase {
  const char* name;
  int a, b, c;
  int expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

// The expected value is a * b / c, rounded once at the end. HalfUp is 1200 / 96 = 12.5 and gives
// 13, where plain integer division would give 12. NegativeHalfAway is -1.5 and gives -2, where
// adding a half and taking the floor would give -1.
TEST_P(MulDivTest, RoundsToTheNearestHalvesAwayFromZero) {
  const MulDivCase& row = GetParam();
  EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected);
}

// Each name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, MulDivTest,
                         ::testing::Values(MulDivCase{"Exact", 12, 96, 96, 12},
                                           MulDivCase{"HalfUp", 12, 100, 96, 13},  // 12.5: the window font at 100 dpi
                                           MulDivCase{"SmallestHalf", 12, 4, 96, 1},  // 0.5
                                           MulDivCase{"BelowHalf", 41, 13, 12, 44},   // 44.42
                                           MulDivCase{"AboveHalf", 8, 9600, 72,
                                                      1067},  // 1066.67: an 8-point font at 9600 dpi
                                           MulDivCase{"FractionToZero", 8, 1, 72, 0},     // 0.11
                                           MulDivCase{"NegativeHalfAway", -3, 1, 2, -2},  // -1.5
                                           MulDivCase{"NegativeBelowHalf", -41, 13, 12, -44},
                                           MulDivCase{"ProductBeyondInt", kIntMax, kIntMax, kIntMax, kIntMax},
                                           MulDivCase{"SmallestInt", kIntMin, 1, 1, kIntMin},
                                           MulDivCase{"ProductBeyondIntNegative", kIntMin, kIntMax, kIntMax, kIntMin}),
                         RowName());

struct MmCase {
  const char* name;
  double mm;
  int dpi;
  long long expected;
};

class MmToPxTest : public ::testing::TestWithParam<MmCase> {};

TEST_P(MmToPxTest, RoundsToTheNearestHalvesUp) {
  const MmCase& row = GetParam();
  EXPECT_EQ(MmToPx(row.mm, row.dpi), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MmToPxTest,
                         ::testing::Values(MmCase{"Inch", 25.4, 600, 600},
                                           MmCase{"HalfPixel", 12.7, 1, 1},                     // exactly 0.5
                                           MmCase{"BelowHalf", 297, 600, 7016},                 // 7015.75
                                           MmCase{"JustBelowHalf", 0.17, 300, 2},               // 2.008
                                           MmCase{"LongestSideAtMostDpi", 2000, 2400, 188976},  // 188976.38
                                           MmCase{"Zero", 0, 2400, 0}),
                         RowName());

struct MetreCase {
  const char* name;
  int dpi;
  long expected;
};

class PixelsPerMetreTest : public ::testing::TestWithParam<MetreCase> {};

// The expected value is dpi / 0.0254. The rows lie on both sides of a half: 72 dpi is 2834.65 and
// goes up to 2835, so truncating fails, while 300 dpi is 11811.02 and goes down to 11811, so
// rounding up fails.
TEST_P(PixelsPerMetreTest, RoundsToTheNearest) {
  const MetreCase& row = GetParam();
  EXPECT_EQ(PixelsPerMetre(row.dpi), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PixelsPerMetreTest,
                         ::testing::Values(MetreCase{"Dpi72", 72, 2835},         // 2834.65
                                           MetreCase{"Dpi96", 96, 3780},         // 3779.53
                                           MetreCase{"Dpi300", 300, 11811},      // 11811.02
                                           MetreCase{"Dpi2400", 2400, 94488},    // 94488.19
                                           MetreCase{"Dpi9600", 9600, 377953}),  // 377952.76
                         RowName());

// These conversions keep their fractions: 841.89 points at 600 dpi stay 7015.75 pixels and lead
// back to 841.89. One inch ties the units together as 72 points, 25.4 mm, or 600 pixels at 600
// dpi. The comparison allows a few units in the last place, since the factors are not exact in
// binary.
TEST(UnitsTest, PointsAndMillimetresMeetAtTheInch) {
  EXPECT_DOUBLE_EQ(PointsToPixels(72, 600), 600);
  EXPECT_DOUBLE_EQ(PointsToPixels(841.89, 600), 7015.75);  // A4's long side
  EXPECT_DOUBLE_EQ(PixelsToPoints(7015.75, 600), 841.89);
  EXPECT_DOUBLE_EQ(PointsToMm(72), 25.4);
  // 254 dpi is chosen for a whole result: 254 / 25.4 = 10.
  EXPECT_DOUBLE_EQ(PixelsPerMm(254), 10);
  EXPECT_DOUBLE_EQ(PxToMm(600, 600), 25.4);
}

}  // namespace
}  // namespace slide_rule
