// The recording canvas and the trace format that sheet-trace prints.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/trace/RecordingCanvas.h"

namespace slide_rule {
namespace {

TEST(RecordingCanvas, FormatsEachOperationAsOneTraceLine) {
  RecordingCanvas canvas;
  canvas.SetPenColor(clRed);
  canvas.SetPenColor(clBlue);
  canvas.SetPenColor(clGray);
  canvas.SetPenWidth(3);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetPenStyle(TPenStyle::psSolid);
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
  EXPECT_EQ(canvas.FontPixelsPerInch(), 96);

  std::vector<std::string> lines;
  for (const CanvasOp& op : canvas.Ops()) lines.push_back(FormatCanvasOp(op));
  EXPECT_THAT(lines, ::testing::ElementsAreArray({
                         "PenColor $0000FF", "PenColor $FF0000", "PenColor $808080", "PenWidth 3",
                         "PenStyle dot", "PenStyle solid", "FontHeight 20", "FontColor $000080",
                         "FontColor $EFCDAB", "MoveTo 15 77", "LineTo 46 2",
                         "Rectangle 154 123 1459 253", "TextOut 61 151 燃費", "TextOut -3 0 (A)"}));
}

// TextWidth(s) = code points of s * font height div 2, whatever the bytes.
TEST(RecordingCanvas, MeasuresCodePointsTimesHalfTheFontHeight) {
  const struct {
    const char* text;
    int height;
    int width;
  } cases[] = {
      {"(A)", 9, 13},          {"燃費", 20, 20},      {"(㍑,km/h,km) (km)", 20, 160},
      {"給油量・分", 130, 325}, {"", 130, 0},          {"10:00", 0, 0},
      {"Vorodi 2000 Version 1.0.0    96dpi 仕様", 20, 370},
  };
  RecordingCanvas canvas;
  for (const auto& c : cases) {
    canvas.SetFontHeight(c.height);
    EXPECT_EQ(canvas.TextWidth(c.text), c.width) << c.text << " at height " << c.height;
  }
}

TEST(RecordingCanvas, TextLeavesTheCurrentPointAtTheCellsTopRight) {
  RecordingCanvas canvas(600);
  EXPECT_EQ(canvas.FontPixelsPerInch(), 600);
  canvas.SetFontHeight(10);
  canvas.MoveTo(1, 2);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{1, 2}));
  canvas.TextOut(100, 50, "abc");
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{115, 50}));
  canvas.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{115, 50}));
  canvas.LineTo(7, 8);
  EXPECT_EQ(canvas.CurrentPoint(), (CanvasPoint{7, 8}));
}

}  // namespace
}  // namespace slide_rule
