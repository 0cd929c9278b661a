// The body scale 60 to 600 with its fuel and hour rows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/drawing/DrawnSheet.h"
#include "tests/drawing/SheetExpectations.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

class BodyScaleTickRuns : public ::testing::TestWithParam<TickRunsAtWidth> {};

// Each case draws the sheet once at its own width and checks all its tick runs on that one
// drawing.
TEST_P(BodyScaleTickRuns, AtWidth) { ExpectTickRuns(DrawSheet(GetParam().width), GetParam().runs); }

// A row gives the ticks' top and bottom, colour, pen width, count, and first and last x. The
// counts follow from the steps: 60 to 600 has 19 multiples of 30, 109 of 5 and 55 of 10, and 100
// to 600 has 11 fifties. The scale is logarithmic, with 60 at 1200 and 600 at 9300, so 150 stands
// at 1200 + 8100 * log10(150 / 60) = 4423.
INSTANTIATE_TEST_SUITE_P(
    Widths, BodyScaleTickRuns,
    ::testing::Values(TickRunsAtWidth{"Width10000",
                                      10000,
                                      {{"long, multiples of 30", 1650, 2070, clBlack, 1, {19}, 1200, 9300},
                                       {"units 60 to 150", 1650, 1750, clBlack, 1, {91}, 1200, 4423},
                                       {"fives", 1650, 1800, clBlack, 1, {109}, 1200, 9300},
                                       {"tens", 1650, 1850, clBlack, 2, {55}, 1200, 9300},
                                       {"red fifties from 100", 1650, 1900, clRed, 3, {11}, 2997, 9300}}},
                      TickRunsAtWidth{"Width1536",
                                      1536,
                                      {{"long", 253, 318, clBlack, 1, {19}, 184, 1428},
                                       {"units", 253, 269, clBlack, 1, {91}, 184, 679},
                                       {"fives", 253, 276, clBlack, 1, {109}, 184, 1428},
                                       {"tens", 253, 284, clBlack, 2, {55}, 184, 1428},
                                       {"red", 253, 292, clRed, 3, {11}, 460, 1428}}}),
    RowName());

TEST(BodyScale, RedTicksStandAtTheFifties) {
  const DrawnSheet sheet = DrawSheet(10000);
  // Taking the first run with at() fails the test by an exception if no red tick was found. The
  // list must match in full, from 100 at 2997 to 600 at 9300.
  EXPECT_THAT(sheet.TickRuns(1650, 1900, clRed, 3).at(0),
              ElementsAreArray({2997, 4423, 5435, 6220, 6862, 7404, 7874, 8288, 8659, 8994, 9300}));
  // Each red tick is followed at once by its fuel label.
  for (const DrawnLine& tick : sheet.LinesBetween(1650, 1900, clRed, 3)) {
    // The tick's op is its index in the whole recording, so the next index is whatever was drawn
    // right after it. The bound is checked first in case the tick is the last operation.
    ASSERT_LT(tick.op + 1, sheet.ops.size());
    EXPECT_EQ(sheet.ops[tick.op + 1].kind, CanvasOpKind::TextOut) << tick.x1;
    // For a text the second argument is its y, here the fuel row.
    EXPECT_EQ(sheet.ops[tick.op + 1].args[1], 1930) << tick.x1;
  }
}

// At 10000 a character is 65 pixels wide; each label is centred on its tick.
TEST(BodyScale, FuelRowAtWidth10000) {
  // The label is a tenth of the scale value: "10" belongs to the tick of 100 at 2997. Half a
  // label's width is cut to whole pixels, so one character moves left by 32, not 32.5. The first
  // entry is the row's caption, drawn earlier with the body but in the same colour and row.
  ExpectRow(DrawSheet(10000), 1930, clMaroon,
            {{"給油量・分", 300},
             {"6", 1200 - 32},
             {"10", 2997 - 65},
             {"15", 4423 - 65},
             {"20", 5435 - 65},
             {"25", 6220 - 65},
             {"30", 6862 - 65},
             {"35", 7404 - 65},
             {"40", 7874 - 65},
             {"45", 8288 - 65},
             {"50", 8659 - 65},
             {"55", 8994 - 65},
             {"60", 9300 - 65}});
}

// The scale value counts minutes here, so "2:00" stands at 120, x 3638. "(100km)" has 7
// characters, 455 pixels, and starts 227 to the left of its tick.
TEST(BodyScale, HourRowAtWidth10000) {
  // 150 has a km label and no hour label; "10:00" is 325 wide and starts 162 left of 600.
  ExpectRow(DrawSheet(10000), 2100, clBlue,
            {{"時間", 400},
             {"1:00", 1200 - 130},
             {"(100km)", 2997 - 227},
             {"2:00", 3638 - 130},
             {"(150km)", 4423 - 227},
             {"3:00", 5065 - 130},
             {"4:00", 6077 - 130},
             {"5:00", 6862 - 130},
             {"6:00", 7503 - 130},
             {"7:00", 8045 - 130},
             {"8:00", 8515 - 130},
             {"9:00", 8929 - 130},
             {"10:00", 9300 - 162}});
}

// At 1536 a character is 10 pixels wide; the fuel row lies on 296, the hour row on 323.
TEST(BodyScale, LabelsAtWidth1536) {
  // "30" and "5:00" both belong to 300, so both are centred on 1054.
  const DrawnSheet sheet = DrawSheet(1536);
  ExpectLabels(sheet, {
                          {"6", clMaroon, 184 - 5, 296},
                          {"10", clMaroon, 460 - 10, 296},
                          {"15", clMaroon, 679 - 10, 296},
                          {"30", clMaroon, 1054 - 10, 296},
                          {"60", clMaroon, 1428 - 10, 296},
                          {"1:00", clBlue, 184 - 20, 323},
                          {"(100km)", clBlue, 460 - 35, 323},
                          {"2:00", clBlue, 559 - 20, 323},
                          {"(150km)", clBlue, 679 - 35, 323},
                          {"3:00", clBlue, 778 - 20, 323},
                          {"5:00", clBlue, 1054 - 20, 323},
                          {"10:00", clBlue, 1428 - 25, 323},
                      });
  // The list above is a selection, so the counts guard the rest: each row holds its caption and 12
  // labels.
  EXPECT_EQ(sheet.TextsOnRow(296, clMaroon).size(), 13u);
  EXPECT_EQ(sheet.TextsOnRow(323, clBlue).size(), 13u);
}

// The scale begins with its pens and the long tick at 60 with its hour label.
TEST(BodyScale, BeginsAfterTheIndexMarks) {
  const std::vector<std::string> trace = TraceLines(DrawSheet(1536).ops);
  const auto last = std::find(trace.begin(), trace.end(), "TextOut 193 359 (km)");
  // If the caption is missing, find gives end() and the distance is 0. Seven covers the caption
  // itself and the six operations copied next.
  ASSERT_GE(std::distance(last, trace.end()), std::ptrdiff_t{7});
  // The label is drawn straight after its tick and starts at 184 - 20 = 164, half of its four
  // 10-pixel characters to the left.
  EXPECT_THAT(std::vector<std::string>(last + 1, last + 7),
              ElementsAreArray({"PenColor $000000", "PenWidth 1", "FontColor $FF0000", "MoveTo 184 253",
                                "LineTo 184 318", "TextOut 164 323 1:00"}));
}

}  // namespace
}  // namespace slide_rule::testing
