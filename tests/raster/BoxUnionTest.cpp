// Many boxes of one colour as few: the same pixels, no box over another,
// and as few boxes as the rows and runs allow.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "raster/BoxUnion.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

// Checks UnionOfBoxes against a brute-force model: this helper lists each pixel of a set of boxes,
// and the test compares the lists before and after joining. Right and bottom are exclusive, so a
// box with no width or with reversed edges adds nothing, and the set keeps a pixel covered twice
// only once. Each row of the table at the end passes through the one test body. Boxes must stay
// small, since the cost grows with their area.
std::set<std::pair<std::int64_t, std::int64_t>> PixelsOf(const std::vector<PixelBox>& boxes) {
  std::set<std::pair<std::int64_t, std::int64_t>> pixels;
  for (const PixelBox& box : boxes)
    for (std::int64_t y = box.top; y < box.bottom; ++y)
      for (std::int64_t x = box.left; x < box.right; ++x) pixels.emplace(x, y);
  return pixels;
}

struct UnionCase {
  const char* name;
  std::vector<PixelBox> boxes;
  // An exact count, not an upper limit: a union split more finely than needed fails even when its
  // pixels are right.
  std::size_t joined;  // boxes in the union
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in its
// messages.
void PrintTo(const UnionCase& row, std::ostream* out) { *out << row.name; }

class BoxUnionTest : public ::testing::TestWithParam<UnionCase> {};

TEST_P(BoxUnionTest, CoversTheSamePixelsWithFewBoxesApart) {
  const UnionCase& row = GetParam();
  const std::vector<PixelBox> joined = UnionOfBoxes(row.boxes);
  EXPECT_EQ(PixelsOf(joined), PixelsOf(row.boxes));
  std::size_t pixels = 0;
  for (const PixelBox& box : joined) {
    // Checked before the area is used: a box reversed both ways, such as {5, 5, 3, 3}, has area -2
    // x -2 = 4 but no pixels.
    EXPECT_LT(box.left, box.right);
    EXPECT_LT(box.top, box.bottom);
    pixels += static_cast<std::size_t>((box.right - box.left) * (box.bottom - box.top));
  }
  // The summed areas count a shared pixel once per box, the set only once, so they agree only when
  // no two boxes overlap.
  EXPECT_EQ(pixels, PixelsOf(joined).size()) << "boxes overlap";
  EXPECT_EQ(joined.size(), row.joined);
}

// A triangle drawn as columns rising to its apex, as a fan of lines leaves it.
std::vector<PixelBox> TriangleOfColumns() {
  std::vector<PixelBox> columns;
  // Tops run 3, 2, 1, 0, 1, 2, 3 over a common bottom of 4, so the rows are 1, 3, 5 and 7 pixels
  // wide. No two rows match, hence four boxes in the union.
  for (std::int64_t x = 0; x < 7; ++x) columns.push_back({x, x < 3 ? 3 - x : x - 3, x + 1, 4});
  return columns;
}

// Rows merge only while their run keeps the same columns: Cross gives the stem above, the full bar
// and the stem below. The ticks stay at three because a run goes on unbroken while others beside
// it start or end.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxUnionTest,
                         ::testing::Values(UnionCase{"None", {}, 0}, UnionCase{"One", {{2, 3, 5, 4}}, 1},
                                           UnionCase{"SameBoxTwice", {{2, 3, 5, 4}, {2, 3, 5, 4}}, 1},
                                           UnionCase{"SideBySideOnTheSameRows", {{3, 0, 5, 2}, {0, 0, 3, 2}}, 1},
                                           UnionCase{"StackedOnTheSameColumns", {{0, 2, 3, 4}, {0, 0, 3, 2}}, 1},
                                           UnionCase{"OnePixelApart", {{0, 0, 2, 1}, {3, 0, 5, 1}}, 2},
                                           UnionCase{"SameColumnsRowsApart", {{0, 0, 3, 2}, {0, 4, 3, 6}}, 2},
                                           UnionCase{"GivenBottomUp", {{0, 4, 3, 6}, {0, 2, 3, 4}, {0, 0, 3, 2}}, 1},
                                           UnionCase{"GivenInNoOrder", {{0, 2, 3, 4}, {0, 6, 3, 8}, {0, 0, 3, 2}}, 2},
                                           UnionCase{"TouchingAtACorner", {{0, 0, 2, 2}, {2, 2, 4, 4}}, 2},
                                           UnionCase{"OneInsideAnother", {{2, 2, 3, 3}, {0, 0, 6, 6}}, 1},
                                           UnionCase{"Cross", {{3, 0, 4, 7}, {0, 3, 7, 4}}, 3},
                                           UnionCase{"WideningThenNarrowing", {{0, 0, 2, 3}, {2, 1, 4, 2}}, 3},
                                           UnionCase{
                                               "TicksOfUnequalLengths", {{0, 0, 1, 5}, {3, 0, 4, 8}, {6, 2, 7, 4}}, 3},
                                           UnionCase{"TriangleOfColumns", TriangleOfColumns(), 4},
                                           UnionCase{"EmptyAmongOthers", {{2, 2, 2, 5}, {0, 0, 1, 1}, {5, 5, 3, 3}}, 1},
                                           UnionCase{"FarFromTheOrigin",
                                                     {{-5000000000, 7000000000, -4999999990, 7000000002},
                                                      {-4999999990, 7000000000, -4999999980, 7000000002}},
                                                     1}),
                         RowName());

}  // namespace
}  // namespace slide_rule
