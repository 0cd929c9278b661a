// A glyph painted whole (one clip for all its runs) gives the pixels of its
// runs painted one by one as boxes, wherever it lies against the bitmap's
// edges, in both pixel formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <tuple>

#include "fonts/Typeface.h"
#include "raster/Bitmap.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

constexpr int kSize = 40;
constexpr int kHeight = 30;  // the cell height

// Where the pen goes, from the glyph's box: one pixel across an edge is
// where a clip of the whole glyph goes wrong first.
struct GlyphPlace {
  const char* name;
  std::int64_t (*x)(const Glyph&);
  std::int64_t (*baseline)(const Glyph&);
};

std::int64_t Middle(const Glyph&) { return 8; }
std::int64_t MiddleRow(const Glyph& glyph) { return 5 - glyph.top; }

constexpr GlyphPlace kPlaces[] = {
    {"Inside", Middle, MiddleRow},
    {"OnePixelLeftOfTheEdge", [](const Glyph& g) { return std::int64_t{-1} - g.left; }, MiddleRow},
    {"OnePixelRightOfTheEdge", [](const Glyph& g) { return std::int64_t{kSize + 1} - g.right; }, MiddleRow},
    {"OneRowAboveTheEdge", Middle, [](const Glyph& g) { return std::int64_t{-1} - g.top; }},
    {"OneRowBelowTheEdge", Middle, [](const Glyph& g) { return std::int64_t{kSize + 1} - g.bottom; }},
    {"TouchingEveryEdgeFromInside", [](const Glyph& g) { return std::int64_t{0} - g.left; },
     [](const Glyph& g) { return std::int64_t{0} - g.top; }},
    {"HalfOverTheCorner", [](const Glyph& g) { return std::int64_t{kSize} - (g.left + g.right) / 2; },
     [](const Glyph& g) { return std::int64_t{kSize} - (g.top + g.bottom) / 2; }},
    {"JustOutsideBelow", Middle, [](const Glyph& g) { return std::int64_t{kSize} - g.top; }},
    {"FarAway", [](const Glyph&) { return std::int64_t{INT_MAX} * 4; },
     [](const Glyph&) { return std::int64_t{INT_MIN} * 4; }},
};

class GlyphFillTest : public ::testing::TestWithParam<std::tuple<GlyphPlace, TPixelFormat>> {};

TEST_P(GlyphFillTest, SameAsItsRunsAsBoxes) {
  const auto& [place, format] = GetParam();
  const Glyph& glyph = testing::SheetFace().GlyphOf(kHeight, U'㍑');
  ASSERT_FALSE(glyph.runs.empty());
  ASSERT_LT(glyph.right - glyph.left, kSize - 8);
  const std::int64_t penX = place.x(glyph);
  const std::int64_t baseline = place.baseline(glyph);
  TBitmap whole;
  TBitmap byRuns;
  for (TBitmap* bitmap : {&whole, &byRuns}) {
    bitmap->SetPixelFormat(format);
    bitmap->Reset(kSize, kSize, clWhite);
  }
  whole.FillGlyph(glyph, penX, baseline, whole.InkOf(clRed));
  for (const GlyphRun& run : glyph.runs) {
    byRuns.FillBox(PixelBox{penX + run.left, baseline + run.y, penX + run.right, baseline + run.y + 1},
                   byRuns.InkOf(clRed));
  }
  int painted = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      ASSERT_EQ(whole.Pixel(x, y), byRuns.Pixel(x, y)) << x << "," << y;
      painted += whole.Pixel(x, y) == clRed;
    }
  }
  // The rows that reach the bitmap are painted, so a glyph left out by a
  // wrong clip would not pass as agreement on a blank bitmap.
  const bool reaches = penX + glyph.left < kSize && penX + glyph.right > 0 && baseline + glyph.top < kSize &&
                       baseline + glyph.bottom > 0;
  EXPECT_EQ(painted > 0, reaches);
}

std::string PlaceName(const ::testing::TestParamInfo<std::tuple<GlyphPlace, TPixelFormat>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == TPixelFormat::pfDevice ? "Device" : "FourBit");
}

INSTANTIATE_TEST_SUITE_P(Places, GlyphFillTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::Values(TPixelFormat::pfDevice, TPixelFormat::pf4bit)),
                         PlaceName);

// The glyph's box is the least that holds every run.
TEST(GlyphBoxTest, HoldsEveryRunTightly) {
  for (char32_t c : {U'㍑', U'g', U'1', U'・', U'¯'}) {
    const Glyph& glyph = testing::SheetFace().GlyphOf(kHeight, c);
    ASSERT_FALSE(glyph.runs.empty());
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const GlyphRun& run : glyph.runs) {
      top = std::min<int>(top, run.y);
      bottom = std::max<int>(bottom, run.y + 1);
      left = std::min<int>(left, run.left);
      right = std::max<int>(right, run.right);
    }
    EXPECT_EQ(glyph.top, top) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(glyph.bottom, bottom) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(glyph.left, left) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(glyph.right, right) << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace slide_rule
