// Index triangles, stems and the unit-conversion index.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "drawing/SheetArithmetic.h"
#include "tests/drawing/DrawnSheet.h"
#include "tests/drawing/SheetExpectations.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

std::vector<int> Consecutive(int first, int last) {
  std::vector<int> v(static_cast<std::size_t>(last - first + 1));
  std::iota(v.begin(), v.end(), first);
  return v;
}

struct Triangle {
  const char* mark;
  int x;
  int apexRow, baseRow;  // sheet units
  TColor color;
};

struct Layout {
  int width;
  int halfWidth;
  std::vector<Triangle> triangles;
};

// Each triangle is a fan of 2H + 1 lines from its apex to every pixel of its base.
class IndexTriangles : public ::testing::TestWithParam<Layout> {};

TEST_P(IndexTriangles, AreFansOfLinesToEveryBasePixel) {
  const Layout layout = GetParam();
  const SheetUnits units(layout.width);
  const DrawnSheet sheet = DrawSheet(layout.width);
  for (const Triangle& t : layout.triangles) {
    const int apexY = units.ToPx(t.apexRow);
    const int baseY = units.ToPx(t.baseRow);
    EXPECT_THAT(sheet.FanBase(t.x, apexY, baseY),
                ElementsAreArray(Consecutive(t.x - layout.halfWidth, t.x + layout.halfWidth)))
        << t.mark << " " << t.apexRow << " to " << t.baseRow;
    for (const DrawnLine& l : sheet.lines) {
      if (l.x1 == t.x && l.y1 == apexY && l.y2 == baseY) {
        EXPECT_EQ(l.color, t.color) << t.mark;
        EXPECT_EQ(l.width, 1) << t.mark;
      }
    }
  }
}

std::vector<Triangle> Triangles(int x60, int x100, int x600, int mile, int knot, int gallon) {
  return {
      {"red 600", x600, 800, 700, clRed},
      {"red 60", x60, 800, 700, clRed},
      {"red 100", x100, 1800, 1900, clRed},
      {"maroon 600", x600, 2300, 2400, clMaroon},
      {"mile in box", mile, 2300, 2400, clGreen},
      {"mile above window", mile, 800, 700, clGreen},
      {"knot in box", knot, 2300, 2400, clGreen},
      {"knot above window", knot, 800, 700, clGreen},
      {"gallon in box", gallon, 2300, 2400, clGreen},
      {"gallon above window", gallon, 800, 700, clGreen},
      {"blue 60", x60, 2300, 2400, clBlue},
  };
}

INSTANTIATE_TEST_SUITE_P(Widths, IndexTriangles,
                         ::testing::Values(Layout{10000, 25, Triangles(1200, 2997, 9300, 7627, 7132, 4617)},
                                           Layout{1536, 4, Triangles(184, 460, 1428, 1171, 1095, 709)}),
                         [](const ::testing::TestParamInfo<Layout>& row) {
                           return "Width" + std::to_string(row.param.width);
                         });

// The mile mark's right end is Round(SheetScale * 25 + x): on a half it may
// differ from x + H, and then both of its triangles gain or lose a line.
struct MileEnd {
  const char* name;
  int width;
  int x, apexRow, baseRow;
  int first, last;
};

class MileMark : public ::testing::TestWithParam<MileEnd> {};

TEST_P(MileMark, RightEndRoundsTheExtendedSum) {
  const MileEnd& c = GetParam();
  const SheetUnits units(c.width);
  EXPECT_THAT(DrawSheet(c.width).FanBase(c.x, units.ToPx(c.apexRow), units.ToPx(c.baseRow)),
              ElementsAreArray(Consecutive(c.first, c.last)));
}

INSTANTIATE_TEST_SUITE_P(Marks, MileMark,
                         ::testing::Values(
                             // Width 1000: SheetScale * 25 = 2.5, H = 2; 763 + 2.5 goes to 766.
                             MileEnd{"Width1000InBox", 1000, 763, 2300, 2400, 761, 766},
                             MileEnd{"Width1000AboveWindow", 1000, 763, 800, 700, 761, 766},
                             MileEnd{"Width1000KnotHasFiveLines", 1000, 714, 2300, 2400, 712, 716},
                             // Width 4600: 11.5, H = 12; 3509 + 11.5 goes to 3520.
                             MileEnd{"Width4600InBox", 4600, 3509, 2300, 2400, 3497, 3520},
                             MileEnd{"Width4600AboveWindow", 4600, 3509, 800, 700, 3497, 3520}),
                         RowName());

TEST(MileMarkAt4600, OtherMarksKeep25Lines) {
  const SheetUnits units(4600);
  const DrawnSheet sheet = DrawSheet(4600);
  const int x600 = units.LogPx(600) - units.ScaleOrigin(60);
  EXPECT_EQ(sheet.FanBase(x600, units.ToPx(2300), units.ToPx(2400)).size(), 25u);
}

// The conversion marks draw their two triangles in one pass, alternating
// between the box and the window line by line.
TEST(ConversionMarks, DrawBothTrianglesInOnePass) {
  const DrawnSheet sheet = DrawSheet(1536);
  std::vector<std::pair<int, int>> rows;  // (apex y, base y) of the gallon mark's lines, in order
  for (const DrawnLine& l : sheet.lines) {
    if (l.x1 == 709 && (l.y1 == 353 || l.y1 == 123)) rows.emplace_back(l.y1, l.y2);
  }
  ASSERT_EQ(rows.size(), 18u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], (i % 2 == 0 ? std::pair{353, 369} : std::pair{123, 108})) << i;
  }
}

struct Stems {
  const char* name;
  int width;
  std::vector<int> columns;
};

class ConversionStems : public ::testing::TestWithParam<Stems> {};

TEST_P(ConversionStems, RunFromTheBaselineToTheBox) {
  const SheetUnits units(GetParam().width);
  std::vector<int> columns;
  for (const DrawnLine& l : DrawSheet(GetParam().width).lines) {
    if (l.y1 == units.ToPx(1650) && l.y2 == units.ToPx(2300) && l.x1 == l.x2) columns.push_back(l.x1);
  }
  EXPECT_THAT(columns, ElementsAreArray(GetParam().columns));
}

INSTANTIATE_TEST_SUITE_P(Widths, ConversionStems,
                         ::testing::Values(Stems{"Width10000", 10000, {9300, 7627, 7132, 4617, 1200}},
                                           Stems{"Width1536", 1536, {1428, 1171, 1095, 709, 184}}),
                         RowName());

struct LabelLayout {
  const char* name;
  int width;
  std::vector<SheetLabel> labels;
};

class ConversionLabels : public ::testing::TestWithParam<LabelLayout> {};

// Placements: centred, left of the mark (ending 60 sheet units before it),
// right of it, and the caption right-aligned before the box. The recording
// canvas measures a character as half the font height.
TEST_P(ConversionLabels, ArePlacedAroundTheirMarks) { ExpectLabels(DrawSheet(GetParam().width), GetParam().labels); }

INSTANTIATE_TEST_SUITE_P(Widths, ConversionLabels,
                         ::testing::Values(LabelLayout{"Width1536",
                                                       1536,
                                                       {{"単位変換指標", clGreen, 625, 359},  // ends at 685
                                                        {"(km/㍑)", clRed, 1398, 88},
                                                        {"(km)", clMaroon, 1379, 359},
                                                        // measured as "(㍑,km/h,km) (km)": 16 characters, 160 pixels
                                                        {"(㍑,km/h,km)", clGreen, 1259, 359},
                                                        {"(mile)", clGreen, 1180, 361},
                                                        {"(knot)", clGreen, 1026, 359},
                                                        {"(gallon)", clGreen, 718, 359},
                                                        {"(km)", clBlue, 193, 359}}},
                                           LabelLayout{"Width10000",
                                                       10000,
                                                       {{"単位変換指標", clGreen, 4070, 2340},
                                                        {"(km/㍑)", clRed, 9105, 570},
                                                        {"(km)", clMaroon, 8980, 2340},
                                                        {"(㍑,km/h,km)", clGreen, 8200, 2340},
                                                        {"(mile)", clGreen, 7687, 2350},
                                                        {"(knot)", clGreen, 6682, 2340},
                                                        {"(gallon)", clGreen, 4677, 2340},
                                                        {"(km)", clBlue, 1260, 2340}}}),
                         RowName());

// The conversion box: green outline over the brush, in the order of the marks.
TEST(ConversionIndex, BoxThenMarksInOrder) {
  const std::vector<std::string> trace = TraceLines(DrawSheet(1536).ops);
  const auto box = std::find(trace.begin(), trace.end(), "Rectangle 691 353 1441 384");
  ASSERT_NE(box, trace.end());
  EXPECT_EQ(*(box - 2), "PenColor $008000");
  EXPECT_EQ(*(box - 1), "FontColor $008000");
  std::vector<std::string> texts;
  for (auto it = box; it != trace.end() && texts.size() < 9; ++it) {
    if (it->rfind("TextOut", 0) == 0) texts.push_back(it->substr(it->find(' ', 8) + 1));
  }
  // The body scale's first label, "1:00", follows the index's last one.
  EXPECT_THAT(texts, ElementsAreArray({"359 単位変換指標", "88 (km/㍑)", "359 (km)", "359 (㍑,km/h,km)", "361 (mile)",
                                       "359 (knot)", "359 (gallon)", "359 (km)", "323 1:00"}));
}

}  // namespace
}  // namespace slide_rule::testing
