// The one clipping of a box to a surface's extent.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "raster/PixelBox.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

// Runs ClipBox over a table of boxes on a 10 x 6 extent, where the result is either the part
// inside or nothing, and then once on an extent of no size. Half the 64-bit maximum lies far
// beyond int, yet leaves room for kFar + 1 and for the width from -kFar to kFar without overflow.
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max() / 2;

struct ClipCase {
  const char* name;
  PixelBox box;
  std::optional<PixelRect> kept;  // on a 10 x 6 extent
};

class ClipBoxTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipBoxTest, KeepsWhatLiesInsideTheExtent) {
  const ClipCase& row = GetParam();
  const std::optional<PixelRect> kept = ClipBox(row.box, 10, 6);
  // Has to be an ASSERT: it ends the test on a mismatch, so past the return below both optionals
  // hold a value.
  ASSERT_EQ(kept.has_value(), row.kept.has_value());
  if (!kept) return;
  EXPECT_EQ(kept->left, row.kept->left);
  EXPECT_EQ(kept->top, row.kept->top);
  EXPECT_EQ(kept->right, row.kept->right);
  EXPECT_EQ(kept->bottom, row.kept->bottom);
}

// Edges are half-open: a box starting at column 10 only touches the extent and is dropped, while
// {9, 5, 11, 7} keeps the single pixel at (9, 5).
INSTANTIATE_TEST_SUITE_P(Rows, ClipBoxTest,
                         ::testing::Values(ClipCase{"Inside", {2, 1, 5, 3}, PixelRect{2, 1, 5, 3}},
                                           ClipCase{"WholeExtent", {0, 0, 10, 6}, PixelRect{0, 0, 10, 6}},
                                           ClipCase{"OverEveryEdge", {-3, -2, 12, 9}, PixelRect{0, 0, 10, 6}},
                                           ClipCase{"LastColumnAndRow", {9, 5, 11, 7}, PixelRect{9, 5, 10, 6}},
                                           ClipCase{"BeyondInt", {-kFar, -kFar, kFar, kFar}, PixelRect{0, 0, 10, 6}},
                                           ClipCase{"TouchesTheRightEdgeOnly", {10, 0, 12, 6}, std::nullopt},
                                           ClipCase{"TouchesTheTopEdgeOnly", {0, -2, 10, 0}, std::nullopt},
                                           ClipCase{"FarOutside", {kFar, kFar, kFar + 1, kFar + 1}, std::nullopt},
                                           ClipCase{"NoWidth", {4, 1, 4, 3}, std::nullopt},
                                           ClipCase{"Reversed", {5, 3, 2, 1}, std::nullopt}),
                         RowName());

// Stands apart from the table because its rows all share the 10 x 6 extent.
TEST(ClipBoxTest, NothingLiesInAnEmptyExtent) { EXPECT_FALSE(ClipBox({0, 0, 1, 1}, 0, 0)); }

}  // namespace
}  // namespace slide_rule
