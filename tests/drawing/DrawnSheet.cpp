/*
 * Turns a recorded list of canvas operations into lines, rectangles and texts that tests can
 * search. A drawing is made on a recording canvas, then replayed once to give each shape the pen
 * or font settings in force when it was drawn, along with its index in the recording. The queries
 * only filter these lists and keep drawing order, so they can be called in any order.
 */
#include "tests/drawing/DrawnSheet.h"

#include <gtest/gtest.h>

#include "drawing/SlideRule.h"

namespace slide_rule::testing {

DrawnSheet ReadRecording(const std::vector<CanvasOp>& ops) {
  DrawnSheet sheet;
  sheet.ops = ops;
  // These settings hold until the recording changes them, so shapes drawn before the first setting
  // get them.
  TColor penColor = clBlack, fontColor = clBlack;
  int penWidth = 1, fontHeight = 0;
  TPenStyle penStyle = TPenStyle::psSolid;
  TLineRole lineRole = TLineRole::lrArtwork;
  int cx = 0, cy = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const CanvasOp& op = ops[i];
    const int a = static_cast<int>(op.args[0]), b = static_cast<int>(op.args[1]);
    switch (op.kind) {
      case CanvasOpKind::PenColor: penColor = static_cast<TColor>(op.args[0]); break;
      case CanvasOpKind::PenWidth: penWidth = a; break;
      case CanvasOpKind::PenStyle: penStyle = a == 0 ? TPenStyle::psSolid : TPenStyle::psDot; break;
      case CanvasOpKind::LineRole: lineRole = LineRoleOf(op.args[0]); break;
      case CanvasOpKind::FontHeight: fontHeight = a; break;
      case CanvasOpKind::FontColor: fontColor = static_cast<TColor>(op.args[0]); break;
      case CanvasOpKind::MoveTo:
        cx = a;
        cy = b;
        break;
      case CanvasOpKind::LineTo:
        // The line starts at the point the previous move or line left, so it must be stored before
        // that point moves on. Rectangles and texts do not update the point here, so a line's
        // start is right only after a MoveTo or LineTo.
        sheet.lines.push_back({i, cx, cy, a, b, penColor, penWidth, penStyle, lineRole});
        cx = a;
        cy = b;
        break;
      case CanvasOpKind::Rectangle:
        sheet.rectangles.push_back({i, a, b, static_cast<int>(op.args[2]), static_cast<int>(op.args[3]), lineRole});
        break;
      case CanvasOpKind::TextOut: sheet.texts.push_back({i, a, b, op.text, fontColor, fontHeight}); break;
    }
  }
  return sheet;
}

DrawnSheet DrawSheet(int width, bool markWindowOnSlide, int pixelsPerInch) {
  RecordingCanvas canvas(pixelsPerInch);
  DrawSlideRule(canvas, width, markWindowOnSlide);
  return ReadRecording(canvas.Ops());
}

// Gives one string per operation, so an index into the trace is also an index into ops.
std::vector<std::string> TraceLines(const std::vector<CanvasOp>& ops) {
  std::vector<std::string> lines;
  for (const CanvasOp& op : ops) lines.push_back(FormatCanvasOp(op));
  return lines;
}

std::vector<DrawnLine> DrawnSheet::LinesBetween(int y1, int y2, TColor color, int width) const {
  std::vector<DrawnLine> found;
  for (const DrawnLine& l : lines) {
    // The match is exact and directional: a tick drawn from y2 up to y1 is not found.
    if (l.y1 == y1 && l.y2 == y2 && l.color == color && l.width == width) found.push_back(l);
  }
  return found;
}

std::vector<std::vector<int>> DrawnSheet::TickRuns(int y1, int y2, TColor color, int width) const {
  std::vector<std::vector<int>> runs;
  for (const DrawnLine& l : LinesBetween(y1, y2, color, width)) {
    if (l.x1 != l.x2) continue;
    // A new run starts when x fails to grow: 10, 20, 20, 15 gives {10, 20}, {20} and {15}. The
    // empty test must come first, as back() needs an element.
    if (runs.empty() || runs.back().back() >= l.x1) runs.emplace_back();
    runs.back().push_back(l.x1);
  }
  return runs;
}

std::vector<DrawnText> DrawnSheet::TextsOnRow(int y, TColor color) const {
  std::vector<DrawnText> found;
  for (const DrawnText& t : texts) {
    if (t.y == y && t.color == color) found.push_back(t);
  }
  return found;
}

std::vector<std::string> DrawnSheet::TextStringsOnRow(int y, TColor color) const {
  std::vector<std::string> found;
  for (const DrawnText& t : TextsOnRow(y, color)) found.push_back(t.text);
  return found;
}

DrawnText DrawnSheet::OnlyText(const std::string& text, TColor color) const {
  std::vector<DrawnText> found;
  for (const DrawnText& t : texts) {
    if (t.text == text && t.color == color) found.push_back(t);
  }
  // A missing or repeated text is reported but does not stop the caller, which gets an empty
  // DrawnText or the first match.
  EXPECT_EQ(found.size(), 1u) << "text " << text;
  return found.empty() ? DrawnText{} : found.front();
}

std::vector<int> DrawnSheet::FanBase(int x, int apexY, int baseY) const {
  std::vector<int> base;
  for (const DrawnLine& l : lines) {
    // Collects where the lines from one apex meet the base row, in the order drawn and with
    // repeats kept.
    if (l.x1 == x && l.y1 == apexY && l.y2 == baseY) base.push_back(l.x2);
  }
  return base;
}

}  // namespace slide_rule::testing
