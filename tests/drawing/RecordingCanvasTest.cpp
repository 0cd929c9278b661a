// The recording canvas and the trace format that sheet-trace prints.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/NamedCases.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule {
namespace {

// Colours print with blue first and red last, so RGBColor(0xAB, 0xCD, 0xEF) becomes $EFCDAB and
// clRed becomes $0000FF. The 17 calls that set or draw something must give exactly 17 lines, in
// call order.
TEST(RecordingCanvas, FormatsEachOperationAsOneTraceLine) {
  RecordingCanvas canvas;
  canvas.SetPenColor(clRed);
  canvas.SetPenColor(clBlue);
  canvas.SetPenColor(clGray);
  canvas.SetPenWidth(3);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetLineRole(TLineRole::lrCut);
  canvas.SetLineRole(TLineRole::lrFold);
  canvas.SetLineRole(TLineRole::lrArtwork);
  canvas.SetFontHeight(20);
  canvas.SetFontColor(clMaroon);
  canvas.SetFontColor(RGBColor(0xAB, 0xCD, 0xEF));
  canvas.MoveTo(15, 77);
  canvas.LineTo(46, 2);
  canvas.Rectangle(154, 123, 1459, 253);
  canvas.TextOut(61, 151, "燃費");
  canvas.TextOut(-3, 0, "(A)");
  // Reads print nothing.
  EXPECT_EQ(canvas.TextWidth("燃費"), 20);
  // A canvas built without an argument reports 96 pixels per inch.
  EXPECT_EQ(canvas.FontPixelsPerInch(), 96);

  // The operations are gathered after the two reads above, so a read that recorded anything would
  // add a line and break the exact match.
  std::vector<std::string> lines;
  for (const CanvasOp& op : canvas.Ops()) lines.push_back(FormatCanvasOp(op));
  EXPECT_THAT(lines, ::testing::ElementsAreArray(
                         {"PenColor $0000FF", "PenColor $FF0000", "PenColor $808080", "PenWidth 3", "PenStyle dot",
                          "PenStyle solid", "LineRole cut", "LineRole fold", "LineRole artwork", "FontHeight 20",
                          "FontColor $000080", "FontColor $EFCDAB", "MoveTo 15 77", "LineTo 46 2",
                          "Rectangle 154 123 1459 253", "TextOut 61 151 燃費", "TextOut -3 0 (A)"}));
}

struct Measured {
  const char* name;
  const char* text;
  int height;
  int width;
};

class RecordingCanvasWidth : public ::testing::TestWithParam<Measured> {};

// TextWidth(s) = code points of s * font height div 2, whatever the bytes.
TEST_P(RecordingCanvasWidth, IsCodePointsTimesHalfTheFontHeight) {
  RecordingCanvas canvas;
  canvas.SetFontHeight(GetParam().height);
  EXPECT_EQ(canvas.TextWidth(GetParam().text), GetParam().width);
}

// The product is formed before the halving: "(A)" at height 9 gives 3 * 9 div 2 = 13, where
// halving first would give 12. A character such as ㍑ counts once despite its three UTF-8 bytes, so
// the mixed text has 16 code points and measures 160.
INSTANTIATE_TEST_SUITE_P(Texts, RecordingCanvasWidth,
                         ::testing::Values(Measured{"Ascii", "(A)", 9, 13}, Measured{"Kanji", "燃費", 20, 20},
                                           Measured{"Mixed", "(㍑,km/h,km) (km)", 20, 160},
                                           Measured{"Kana", "給油量・分", 130, 325}, Measured{"Empty", "", 130, 0},
                                           Measured{"ZeroHeight", "10:00", 0, 0},
                                           Measured{"EditionLine", "Vorodi 2000 Version 1.0.0    96dpi 仕様", 20, 370}),
                         RowName());

TEST(RecordingCanvas, TextLeavesTheCurrentPointAtTheCellsTopRight) {
  // The argument sets the pixels per inch only; the font height is given in pixels below, so 600
  // has no part in the text width.
  RecordingCanvas canvas(600);
  EXPECT_EQ(canvas.FontPixelsPerInch(), 600);
  canvas.SetFontHeight(10);
  canvas.MoveTo(1, 2);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{1, 2}));
  // Three characters at height 10 measure 15, so the point moves from the text's left edge at 100
  // to 115 and stays on its top row, 50.
  canvas.TextOut(100, 50, "abc");
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{115, 50}));
  // A rectangle leaves the current point alone, so a following LineTo would still start at the end
  // of the text.
  canvas.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{115, 50}));
  canvas.LineTo(7, 8);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{7, 8}));
}

}  // namespace
}  // namespace slide_rule
