// The window's layout on screens of other resolutions.

#include <gtest/gtest.h>

#include "window/DesignScaling.h"

namespace slide_rule {
namespace {

TEST(DesignScalingTest, ScalesTheFontByTheResolutionAndLengthsByTheFont) {
  const struct {
    int dpi;
    int fontPixels;
    int panelHeight;  // 41 at design
    int editLeft;     // 232 at design
    int buttonWidth;  // 75 at design
  } cases[] = {
      {96, 12, 41, 232, 75},   // the design itself
      {120, 15, 51, 290, 94},  // 41 * 15 / 12 = 51.25; 75 * 1.25 = 93.75
      {144, 18, 62, 348, 113}, // halves round up: 61.5 -> 62, 112.5 -> 113
      {192, 24, 82, 464, 150},
      {72, 9, 31, 174, 56},    // 30.75 -> 31, 56.25 -> 56
      {100, 13, 44, 251, 81},  // 12.5 -> 13; then by 13 / 12, not by 100 / 96
  };
  for (const auto& c : cases) {
    const DesignScaling scale(c.dpi);
    EXPECT_EQ(scale.FontPixels(), c.fontPixels) << c.dpi;
    EXPECT_EQ(scale(41), c.panelHeight) << c.dpi;
    EXPECT_EQ(scale(232), c.editLeft) << c.dpi;
    EXPECT_EQ(scale(75), c.buttonWidth) << c.dpi;
    EXPECT_EQ(scale(0), 0) << c.dpi;
  }
}

}  // namespace
}  // namespace slide_rule
