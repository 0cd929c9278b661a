// The window's layout on screens of other resolutions.

#include <gtest/gtest.h>

#include "tests/support/NamedCases.h"
#include "window/DesignScaling.h"

namespace slide_rule {
namespace {

// Checks that a resolution sets a font height in whole pixels, and that the design lengths then
// grow or shrink with that rounded font; each row holds a resolution and its expected results.
struct Scaled {
  const char* name;
  int dpi;
  int fontPixels;
  int panelHeight;  // 41 at design
  int editLeft;     // 232 at design
  int buttonWidth;  // 75 at design
};

class DesignScalingTest : public ::testing::TestWithParam<Scaled> {};

TEST_P(DesignScalingTest, ScalesTheFontByTheResolutionAndLengthsByTheFont) {
  const Scaled& c = GetParam();
  const DesignScaling scale(c.dpi);
  EXPECT_EQ(scale.FontPixels(), c.fontPixels);
  // The rounded font is the multiplier: at 100 dpi, 41 * 13 / 12 = 44.4 gives 44, where 41 * 100 /
  // 96 = 42.7 would give 43.
  EXPECT_EQ(scale(41), c.panelHeight);
  EXPECT_EQ(scale(232), c.editLeft);
  EXPECT_EQ(scale(75), c.buttonWidth);
  // A zero length stays zero at each resolution, with no minimum of one pixel.
  EXPECT_EQ(scale(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, DesignScalingTest,
    ::testing::Values(Scaled{"Design96dpi", 96, 12, 41, 232, 75},
                      Scaled{"At120dpi", 120, 15, 51, 290, 94},   // 41 * 15 / 12 = 51.25; 75 * 1.25 = 93.75
                      Scaled{"At144dpi", 144, 18, 62, 348, 113},  // halves round up: 61.5 -> 62, 112.5 -> 113
                      Scaled{"At192dpi", 192, 24, 82, 464, 150},
                      Scaled{"At72dpi", 72, 9, 31, 174, 56},      // 30.75 -> 31, 56.25 -> 56
                      Scaled{"At100dpi", 100, 13, 44, 251, 81}),  // 12.5 -> 13; then by 13 / 12, not by 100 / 96
    RowName());

}  // namespace
}  // namespace slide_rule
