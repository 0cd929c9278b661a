// The slide: outline, distance scale with rows A and B, economy scale,
// separator and edition line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/drawing/DrawnSheet.h"
#include "tests/drawing/SheetExpectations.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

// Returns the `count` trace lines that begin at the first one equal to `line`, that line included.
// When the line is absent, or fewer than `count` lines are left from it on, the result is empty,
// so no iterator runs past the end and the caller's matcher reports the mismatch.
std::vector<std::string> TraceFrom(const std::vector<std::string>& trace, const std::string& line, std::size_t count) {
  const auto it = std::find(trace.begin(), trace.end(), line);
  if (it == trace.end() || static_cast<std::size_t>(trace.end() - it) < count) return {};
  return {it, it + static_cast<std::ptrdiff_t>(count)};
}

// Pins the order as well as the points: the cut role must be set before the outline's MoveTo and
// be back at artwork before the first tick at 1200 5900, or scale strokes would carry the cut
// role. The outline closes by returning to its start, 100 4600. The trace is anchored on a label
// because pen and font lines like these can occur elsewhere.
TEST(Slide, OutlineThenDistanceScalePen) {
  const std::vector<std::string> trace = TraceLines(DrawSheet(10000).ops);
  // Preceded by the body scale's last label, the fuel label 60.
  EXPECT_THAT(
      TraceFrom(trace, "TextOut 9235 1930 60", 15),
      ElementsAreArray({"TextOut 9235 1930 60", "FontColor $000000", "PenColor $000000", "PenWidth 3", "LineRole cut",
                        "MoveTo 100 4600", "LineTo 100 5600", "LineTo 700 6570", "LineTo 9900 6570", "LineTo 9900 4600",
                        "LineTo 100 4600", "LineRole artwork", "PenColor $000000", "PenWidth 1", "MoveTo 1200 5900"}));
}

class SlideTickRuns : public ::testing::TestWithParam<TickRunsAtWidth> {};

// The width in the row is the only input that varies; the runs expected for it travel in the same
// row, so a new canvas width needs only another row below.
TEST_P(SlideTickRuns, AtWidth) { ExpectTickRuns(DrawSheet(GetParam().width), GetParam().runs); }

// A row reads: start y, end y, color, pen width, ticks per run, first x, last x. The counts
// include both ends: 600 to 1500 in tens is 900 / 10 + 1 = 91, and 600 to 6000 in fifties is 5400
// / 50 + 1 = 109. The pair {76, 51} is 100 to 250 in twos and 250 to 500 in fives. Heights scale
// with the width, 5900 * 0.1536 giving 906, while pen widths stay the same.
INSTANTIATE_TEST_SUITE_P(
    Widths, SlideTickRuns,
    ::testing::Values(TickRunsAtWidth{"Width10000",
                                      10000,
                                      {// distance scale, hanging up from its foot at 5900
                                       {"distance tens 600 to 1500", 5900, 5650, clBlack, 1, {91}, 1200, 4423},
                                       {"distance fifties", 5900, 5600, clBlack, 1, {109}, 1200, 9300},
                                       {"distance hundreds", 5900, 5550, clBlack, 2, {55}, 1200, 9300},
                                       {"distance red long", 5900, 5500, clRed, 3, {11}, 2997, 9300},
                                       // economy scale; runs a and b both draw 250
                                       {"economy twos, then fives", 4750, 4970, clBlack, 1, {76, 51}, 1200, 6862},
                                       {"economy tens", 4750, 5000, clBlack, 1, {91}, 1200, 9300},
                                       {"economy fifties", 4750, 5000, clBlack, 2, {19}, 1200, 9300},
                                       {"economy red hundreds", 4750, 5050, clRed, 3, {10}, 1200, 9300}}},
                      // Each scale is rounded from its own origin (3272 and 2304): the
                      // distance scale ends at 1429, the economy scale at 1428, and 1500
                      // lies at 680 where the body's 150 and the economy's 250 lie at 679.
                      TickRunsAtWidth{"Width1536",
                                      1536,
                                      {{"distance tens", 906, 868, clBlack, 1, {91}, 184, 680},
                                       {"distance fifties", 906, 860, clBlack, 1, {109}, 184, 1429},
                                       {"distance hundreds", 906, 852, clBlack, 2, {55}, 184, 1429},
                                       {"distance red long", 906, 845, clRed, 3, {11}, 460, 1429},
                                       {"economy fine", 730, 763, clBlack, 1, {76, 51}, 184, 1054},
                                       {"economy tens", 730, 768, clBlack, 1, {91}, 184, 1428},
                                       {"economy fifties", 730, 768, clBlack, 2, {19}, 184, 1428},
                                       {"economy red", 730, 776, clRed, 3, {10}, 184, 1428}}}),
    RowName());

// The eleven ticks are 1000 to 6000 in steps of 500. Their places fit x = 1200 + 8100 * log10(d /
// 600): 1500 gives 1200 + 8100 * 0.39794 = 4423, and 6000, ten times the left index, gives 9300.
// The gaps therefore shrink to the right, from 1426 pixels down to 306.
TEST(Slide, RedLongTicksAtEveryFiveHundred) {
  EXPECT_THAT(DrawSheet(10000).TickRuns(5900, 5500, clRed, 3).at(0),
              ElementsAreArray({2997, 4423, 5435, 6220, 6862, 7404, 7874, 8288, 8659, 8994, 9300}));
}

// Rows A and B. 600 has labels and no long tick; 4500 and 5500 have a long
// tick and no labels. Row B writes the full number in gray and its leading
// digits in black from the same left edge.
TEST(Slide, DistanceLabelsAtWidth10000) {
  // One sheet serves all three rows, so gray numbers, black digits and the upper row are checked
  // against the same drawing.
  const DrawnSheet sheet = DrawSheet(10000);
  // Each left edge is written as tick x minus half the text width. The offsets fit digits 65
  // pixels wide: three digits are 195 wide, half of which is cut to 97, and four are 260 wide,
  // half of which is 130.
  ExpectRow(sheet, 5350, clGray,
            {{"600", 1200 - 97},
             {"1000", 2997 - 130},
             {"1500", 4423 - 130},
             {"2000", 5435 - 130},
             {"2500", 6220 - 130},
             {"3000", 6862 - 130},
             {"3500", 7404 - 130},
             {"4000", 7874 - 130},
             {"5000", 8659 - 130},
             {"6000", 9300 - 130}});
  // The offsets are those of the full gray number, not of the shorter black text: "6" starts at
  // 1200 - 97 = 1103, where "600" starts. Centring the black digits on their own width would move
  // them off the gray ones they have to cover.
  ExpectRow(sheet, 5350, clBlack,
            {{"6", 1200 - 97},
             {"10", 2997 - 130},
             {"15", 4423 - 130},
             {"20", 5435 - 130},
             {"25", 6220 - 130},
             {"30", 6862 - 130},
             {"35", 7404 - 130},
             {"40", 7874 - 130},
             {"50", 8659 - 130},
             {"60", 9300 - 130}});
  // This row holds a tenth of the distance, centred by its own width: "100" for 1000 starts at
  // 2997 - 97 = 2900, and the two digits of "60" need only 65.
  ExpectRow(sheet, 5220, clBlack,
            {{"60", 1200 - 65},
             {"100", 2997 - 97},
             {"150", 4423 - 97},
             {"200", 5435 - 97},
             {"250", 6220 - 97},
             {"300", 6862 - 97},
             {"350", 7404 - 97},
             {"400", 7874 - 97},
             {"500", 8659 - 97},
             {"600", 9300 - 97}});
}

// Gray has to come before black, since both start at the same point and the later text lies on
// top. The second half looks for the first gray font change of the whole trace, so it also shows
// that no gray text precedes the label 600.
TEST(Slide, LabelOfAFiveHundredFollowsItsTick) {
  const std::vector<std::string> trace = TraceLines(DrawSheet(10000).ops);
  // The red tick of 1000, then its labels.
  const auto tick = std::find(trace.begin(), trace.end(), "LineTo 2997 5500");
  // If the tick was not found, `tick` is the end and the distance is 0. The ASSERT then leaves the
  // test before `tick + 7` is formed below.
  ASSERT_GE(std::distance(tick, trace.end()), std::ptrdiff_t{7});
  // The seventh line is the MoveTo of the next red tick, 1500. Including it proves that nothing
  // else is drawn between one tick's labels and the following tick. The left edges are 2997 - 130
  // = 2867 and 2997 - 97 = 2900.
  EXPECT_THAT(std::vector<std::string>(tick, tick + 7),
              ElementsAreArray({"LineTo 2997 5500", "FontColor $808080", "TextOut 2867 5350 1000", "FontColor $000000",
                                "TextOut 2867 5350 10", "TextOut 2900 5220 100", "MoveTo 4423 5900"}));
  // The left index: gray "600" and black "6" from the width of "600", then "60".
  EXPECT_THAT(TraceFrom(trace, "FontColor $808080", 5),
              ElementsAreArray({"FontColor $808080", "TextOut 1103 5350 600", "FontColor $000000",
                                "TextOut 1103 5350 6", "TextOut 1135 5220 60"}));
}

// The scale's labels are a tenth of the value they mark: "11" stands at the tick of 110 and the
// red "100" at 1000, the right end. Small black and large red labels are told apart by row and
// color.
TEST(Slide, EconomyLabels) {
  const DrawnSheet sheet = DrawSheet(10000);
  // Small labels stop at 35 and skip the hundreds; they use the font height 80.
  const std::vector<std::string> small = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "21", "22", "23",
                                          "24", "25", "26", "27", "28", "29", "31", "32", "33", "34", "35"};
  // Row 5020 lies 20 below the end of the tens ticks at 5000, so these labels hang directly under
  // their own ticks.
  const std::vector<DrawnText> smallTexts = sheet.TextsOnRow(5020, clBlack);
  std::vector<std::string> smallStrings;
  for (const DrawnText& t : smallTexts) {
    smallStrings.push_back(t.text);
    EXPECT_EQ(t.height, 80) << t.text;
    // Right after its tick of the tens run.
    EXPECT_EQ(sheet.ops[t.op - 1].kind, CanvasOpKind::LineTo) << t.text;
    // `op` indexes the sheet's operations, so `op - 1` is whatever was drawn just before the text.
    // Its second argument is the y where the line ended; 5000 is the foot of a tens tick, which
    // rules out a font change or another stroke in between.
    EXPECT_EQ(sheet.ops[t.op - 1].args[1], 5000) << t.text;
  }
  EXPECT_THAT(smallStrings, ElementsAreArray(small));
  // "11" is 80 pixels wide at this height and centred on the tick of 110.
  const int x110 = sheet.TickRuns(4750, 5000, clBlack, 1).at(0).at(1);
  // The x of 110 is taken from the drawn run, as its second tick after 100, so this check follows
  // the tick itself and not a copied number.
  EXPECT_EQ(smallTexts.front().x, x110 - 40);

  const std::vector<DrawnText> red = sheet.TextsOnRow(5080, clRed);
  std::vector<std::string> redStrings;
  for (const DrawnText& t : red) {
    redStrings.push_back(t.text);
    EXPECT_EQ(t.height, 130) << t.text;
  }
  EXPECT_THAT(redStrings, ElementsAreArray({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  // Two digits are 130 wide at this height and need half of that, 65; the three digits of "100"
  // need 97. The fifth label, "50", sits at 6862, the tick of 500 where the run of fives ends.
  EXPECT_EQ(red[0].x, 1200 - 65);
  EXPECT_EQ(red[1].x, 3638 - 65);
  EXPECT_EQ(red[4].x, 6862 - 65);
  EXPECT_EQ(red[9].x, 9300 - 97);
}

// The red labels start at 5080 and are 130 high, so they reach down to 5210, exactly the
// separator's height. Because the two touch, the drawing order decides which one is on top.
TEST(Slide, SeparatorLiesOverTheRedLabels) {
  const DrawnSheet sheet = DrawSheet(10000);
  std::vector<DrawnLine> separators;
  for (const DrawnLine& l : sheet.lines) {
    // Only the height selects a line here, not its ends or color, so a second horizontal stroke at
    // 5210 would make the count 2 and fail.
    if (l.y1 == 5210 && l.y2 == 5210) separators.push_back(l);
  }
  // This must be an ASSERT: the lines after it read `separators[0]`, which does not exist when
  // nothing was found.
  ASSERT_EQ(separators.size(), 1u);
  EXPECT_EQ(separators[0].x1, 900);
  EXPECT_EQ(separators[0].x2, 9600);
  EXPECT_EQ(separators[0].color, clBlack);
  EXPECT_EQ(separators[0].width, 1);
  // A higher operation index means drawn later, so the separator has to follow the last red label
  // of the row.
  EXPECT_GT(separators[0].op, sheet.TextsOnRow(5080, clRed).back().op);
}

// Width and resolution are separate inputs, so a row can change one and hold the other. `last` is
// the complete trace line, position and text together.
struct Edition {
  const char* name;
  int width, dpi;
  std::string last;
};

class EditionLine : public ::testing::TestWithParam<Edition> {};

// The edition text must be the very last operation, with the font set to black directly before it,
// so the color does not depend on what was drawn earlier.
TEST_P(EditionLine, ShowsTheCanvasResolution) {
  const Edition& c = GetParam();
  const std::vector<std::string> trace = TraceLines(DrawSheet(c.width, false, c.dpi).ops);
  // Keeps `trace.size() - 2` from wrapping around, as the size is unsigned.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.back(), c.last);
  EXPECT_EQ(trace[trace.size() - 2], "FontColor $000000");
}

// The two rows of width 1536 differ only in resolution: the text changes from 96dpi to 600dpi
// while the position stays at 123 983. That position is 800 and 6400 times 0.1536, rounded.
INSTANTIATE_TEST_SUITE_P(Canvases, EditionLine,
                         ::testing::Values(Edition{"Width10000At96dpi", 10000, 96,
                                                   "TextOut 800 6400 Vorodi 2000 Version 1.0.0    96dpi 仕様"},
                                           Edition{"Width1536At96dpi", 1536, 96,
                                                   "TextOut 123 983 Vorodi 2000 Version 1.0.0    96dpi 仕様"},
                                           Edition{"Width1536At600dpi", 1536, 600,
                                                   "TextOut 123 983 Vorodi 2000 Version 1.0.0    600dpi 仕様"}),
                         RowName());

// Each distance could appear in three forms: the full number, its leading digits and its tenth, so
// 4500 gives "4500", "45" and "450". All are looked for on both label rows and in every color; the
// same string on another row is no failure.
TEST(Slide, NoLabelsAt4500And5500) {
  const DrawnSheet sheet = DrawSheet(10000);
  for (const char* text : {"4500", "45", "450", "5500", "55", "550"}) {
    for (const int row : {5220, 5350}) {
      for (const DrawnText& t : sheet.texts) {
        EXPECT_FALSE(t.y == row && t.text == text) << text << " on row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace slide_rule::testing
