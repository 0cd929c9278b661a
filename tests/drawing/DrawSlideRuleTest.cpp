// Properties of a whole DrawSlideRule call: what it leaves on the canvas,
// that it keeps nothing between calls, and that every width draws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <tuple>

#include "drawing/SheetArithmetic.h"
#include "drawing/SheetGeometry.h"
#include "drawing/SlideRule.h"
#include "tests/drawing/DrawnSheet.h"
#include "tests/support/NamedCases.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

struct StateAtExit {
  const char* name;
  int width;
  int fontHeight;
  CanvasPoint current;
};

class DrawSlideRuleExit : public ::testing::TestWithParam<StateAtExit> {};

// The pen black, 1 wide, solid and drawing artwork, the font black at the sheet's height, and
// the current point at the top-right corner of the edition line's cell
// (37 characters, half the font height each on the recording canvas).
TEST_P(DrawSlideRuleExit, LeavesTheCanvasState) {
  const StateAtExit& c = GetParam();
  RecordingCanvas canvas;
  DrawSlideRule(canvas, c.width, false);
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.PenWidth(), 1);
  EXPECT_EQ(canvas.PenStyle(), TPenStyle::psSolid);
  EXPECT_EQ(canvas.LineRole(), TLineRole::lrArtwork);
  EXPECT_EQ(canvas.FontColor(), clBlack);
  EXPECT_EQ(canvas.FontHeight(), c.fontHeight);
  EXPECT_EQ(canvas.CurrentPoint(), c.current);
}

INSTANTIATE_TEST_SUITE_P(Widths, DrawSlideRuleExit,
                         ::testing::Values(StateAtExit{"Width0", 0, 0, {0, 0}}, StateAtExit{"Width38", 38, 0, {3, 24}},
                                           StateAtExit{"Width39", 39, 1, {21, 25}},
                                           StateAtExit{"Width700", 700, 9, {222, 448}},
                                           StateAtExit{"Width1536", 1536, 20, {493, 983}},
                                           StateAtExit{"Width3300", 3300, 43, {1059, 2112}},
                                           StateAtExit{"Width10000", 10000, 130, {3205, 6400}}),
                         RowName());

auto Drawn(const DrawnLine& l) { return std::tie(l.x1, l.y1, l.x2, l.y2, l.color, l.width, l.style, l.role); }
auto Drawn(const DrawnRectangle& r) { return std::tie(r.x1, r.y1, r.x2, r.y2, r.role); }
auto Drawn(const DrawnText& t) { return std::tie(t.x, t.y, t.text, t.color, t.height); }

class DrawSlideRuleRedraw : public ::testing::TestWithParam<int> {};

// A second drawing on the same canvas, after the caller changed the pen colour,
// width and role and the font colour and height, and with the current point left
// where the first drawing ended, draws every line and text with the same
// settings as the first.
TEST_P(DrawSlideRuleRedraw, OnTheSameCanvasIsIdentical) {
  const int width = GetParam();
  RecordingCanvas canvas;
  DrawSlideRule(canvas, width, false);
  const std::size_t firstOps = canvas.Ops().size();
  canvas.SetPenColor(clGreen);
  canvas.SetPenWidth(2);
  canvas.SetLineRole(TLineRole::lrFold);
  canvas.SetFontColor(clRed);
  canvas.SetFontHeight(77);
  canvas.MoveTo(-5, 12345);
  DrawSlideRule(canvas, width, false);

  const DrawnSheet both = ReadRecording(canvas.Ops());
  ASSERT_EQ(canvas.Ops().size(), 2 * firstOps + 6);
  ASSERT_EQ(both.lines.size() % 2, 0u);
  ASSERT_EQ(both.rectangles.size() % 2, 0u);
  ASSERT_EQ(both.texts.size() % 2, 0u);
  const std::size_t lines = both.lines.size() / 2, rectangles = both.rectangles.size() / 2,
                    texts = both.texts.size() / 2;
  for (std::size_t i = 0; i < lines; ++i) {
    EXPECT_EQ(Drawn(both.lines[i]), Drawn(both.lines[lines + i])) << "line " << i;
  }
  for (std::size_t i = 0; i < rectangles; ++i) {
    EXPECT_EQ(Drawn(both.rectangles[i]), Drawn(both.rectangles[rectangles + i])) << "rectangle " << i;
  }
  for (std::size_t i = 0; i < texts; ++i) {
    EXPECT_EQ(Drawn(both.texts[i]), Drawn(both.texts[texts + i])) << "text " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, DrawSlideRuleRedraw, ::testing::Values(700, 1536, 10000), WidthName);

using Segment = std::array<int, 4>;  // x1, y1, x2, y2

std::vector<Segment> Path(std::initializer_list<CanvasPoint> points) {
  std::vector<Segment> segments;
  for (auto p = points.begin(); p + 1 != points.end(); ++p) segments.push_back({p->x, p->y, (p + 1)->x, (p + 1)->y});
  return segments;
}

std::vector<Segment> LinesOf(const DrawnSheet& sheet, TLineRole role) {
  std::vector<Segment> found;
  for (const DrawnLine& l : sheet.lines) {
    if (l.role == role) found.push_back({l.x1, l.y1, l.x2, l.y2});
  }
  return found;
}

// What the sheet is cut along and folded on is what the drawing says it is:
// at width 10000, in sheet units, the body's flap and outline and the slide's
// outline are cut, the window is cut out, the flap's fold line and the middle
// line are folded, and no other line or rectangle (the band marked on the
// slide either) is either.
TEST(DrawSlideRule, CutsAreTheOutlinesAndFoldsTheFoldLines) {
  const DrawnSheet sheet = DrawSheet(10000, true);
  std::vector<Segment> outlines = Path({{100, 500}, {300, 10}, {9700, 10}, {9900, 500}});
  for (const auto& path :
       {Path({{100, 500}, {100, 4540}, {9900, 4540}, {9900, 3440}, {9400, 2520}, {9900, 1600}, {9900, 500}}),
        Path({{100, 4600}, {100, 5600}, {700, 6570}, {9900, 6570}, {9900, 4600}, {100, 4600}})}) {
    outlines.insert(outlines.end(), path.begin(), path.end());
  }
  EXPECT_THAT(LinesOf(sheet, TLineRole::lrCut), ElementsAreArray(outlines));
  EXPECT_THAT(LinesOf(sheet, TLineRole::lrFold),
              ElementsAreArray({Segment{9900, 500, 100, 500}, Segment{100, 2520, 9400, 2520}}));

  std::vector<Segment> cutRectangles;
  for (const DrawnRectangle& r : sheet.rectangles) {
    EXPECT_NE(r.role, TLineRole::lrFold);
    if (r.role == TLineRole::lrCut) cutRectangles.push_back({r.x1, r.y1, r.x2, r.y2});
  }
  ASSERT_GT(sheet.rectangles.size(), 1u);
  EXPECT_THAT(cutRectangles, ElementsAreArray({Segment{kWindow.left, kWindow.top, kWindow.right, kWindow.bottom}}));
}

// Checks every operation of a drawing as it comes, without recording it, so
// that thousands of drawings stay quick under the sanitizers: every point on
// the sheet, no line starting from where a text or rectangle left the current
// point, and a fingerprint of everything that does not depend on the width
// (the order of settings and texts, the colours, pen widths, styles and line
// roles, the texts).
class CheckingCanvas : public Canvas {
 public:
  void Begin(int width) {
    maxX_ = width;
    maxY_ = (6570LL * width + 9999) / 10000;
    fontHeight_ = 0;
    lastDrawing_ = Op::None;
    lines = 0;
    fingerprint = 14695981039346656037ULL;
    allOnSheet = true;
    linesFollowLines = true;
  }

  void SetPenColor(TColor color) override { Mix(1, color); }
  void SetPenWidth(int width) override { Mix(2, static_cast<std::uint64_t>(width)); }
  void SetPenStyle(TPenStyle style) override { Mix(3, style == TPenStyle::psDot ? 1 : 0); }
  void SetLineRole(TLineRole role) override { Mix(8, static_cast<std::uint64_t>(role)); }
  void SetFontHeight(int height) override {
    fontHeight_ = height;
    allOnSheet &= height >= 0;
    Mix(4, 0);
  }
  void SetFontColor(TColor color) override { Mix(5, color); }
  int FontPixelsPerInch() const override { return 96; }
  void MoveTo(int x, int y) override {
    Check(x, y);
    lastDrawing_ = Op::Line;
  }
  void LineTo(int x, int y) override {
    Check(x, y);
    linesFollowLines &= lastDrawing_ == Op::Line;
    lastDrawing_ = Op::Line;
    ++lines;
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Check(x1, y1);
    Check(x2, y2);
    lastDrawing_ = Op::Other;
    Mix(6, 0);
  }
  void TextOut(int x, int y, const std::string& text) override {
    Check(x, y);
    lastDrawing_ = Op::Other;
    Mix(7, std::hash<std::string>{}(text));
  }
  int TextWidth(const std::string& text) override { return CodePointCount(text) * fontHeight_ / 2; }

  std::size_t lines = 0;
  std::uint64_t fingerprint = 0;
  bool allOnSheet = true;
  bool linesFollowLines = true;

 private:
  enum class Op { None, Line, Other };

  void Check(int x, int y) { allOnSheet &= x >= 0 && x <= maxX_ && y >= 0 && y <= maxY_; }
  void Mix(std::uint64_t kind, std::uint64_t value) {
    fingerprint = (fingerprint ^ kind) * 1099511628211ULL;
    fingerprint = (fingerprint ^ value) * 1099511628211ULL;
  }

  long long maxX_ = 0, maxY_ = 0;
  int fontHeight_ = 0;
  Op lastDrawing_ = Op::None;
};

// Every width from 0 to 20000 draws, under the sanitizers, with the same
// settings and texts in the same order as width 10000 and with every point on
// the sheet. The number of lines follows the triangles' half-width H: eleven
// fans of 2H + 1 lines, and at widths of 400k + 200 pixels the mile mark's two
// fans may each gain or lose one line.
TEST(DrawSlideRule, EveryWidthFrom0To20000Draws) {
  CheckingCanvas canvas;
  canvas.Begin(10000);
  DrawSlideRule(canvas, 10000, false);
  const std::uint64_t reference = canvas.fingerprint;
  const std::size_t linesBesideFans = canvas.lines - 11 * 51;

  int widthsWithOtherMileEnd = 0;
  for (int width = 0; width <= 20000; ++width) {
    canvas.Begin(width);
    DrawSlideRule(canvas, width, false);
    const std::size_t fanLines = 11 * static_cast<std::size_t>(2 * SheetUnits(width).ToPx(25) + 1);
    const std::size_t expectedLines = linesBesideFans + fanLines;

    bool ok = canvas.allOnSheet && canvas.linesFollowLines && canvas.fingerprint == reference;
    if (canvas.lines != expectedLines) {
      ++widthsWithOtherMileEnd;
      ok &= width % 400 == 200 && (canvas.lines == expectedLines + 2 || canvas.lines + 2 == expectedLines);
    }
    if (!ok) {
      ADD_FAILURE() << "width " << width << ": points on sheet " << canvas.allOnSheet << ", lines after lines "
                    << canvas.linesFollowLines << ", same settings and texts " << (canvas.fingerprint == reference)
                    << ", lines " << canvas.lines << " for " << expectedLines;
      break;  // one report is enough
    }
  }
  // At width 1000 the mile mark has six lines per fan where H = 2 gives five.
  EXPECT_GT(widthsWithOtherMileEnd, 0);
}

}  // namespace
}  // namespace slide_rule::testing
