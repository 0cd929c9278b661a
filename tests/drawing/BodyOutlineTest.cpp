// The body: flap, outline, fold lines, window, the optional outline on the
// slide and the captions, checked on the recorded operations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/drawing/DrawnSheet.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

// The first operations of the sheet at 1536 pixels, up to the last caption.
std::vector<std::string> BodyAt1536(bool markWindowOnSlide) {
  // At 1536 pixels a sheet unit is 0.1536 pixel, so sheet x 9900 becomes 1520.64 and is drawn at
  // 1521. Order matters as much as the numbers: these entries fill indices 0 to 32, and tests
  // below look up the window at 30 and the slide's rectangle at 33.
  std::vector<std::string> lines = {
      "FontHeight 20", "PenColor $000000", "PenWidth 3", "LineRole cut",
      // flap
      "MoveTo 15 77", "LineTo 46 2", "LineTo 1490 2", "LineTo 1521 77",
      // its fold line, from where the flap ended
      "PenWidth 1", "PenStyle dot", "LineRole fold", "LineTo 15 77",
      // outline with the notch
      "PenStyle solid", "PenWidth 3", "LineRole cut", "MoveTo 15 77", "LineTo 15 697", "LineTo 1521 697",
      "LineTo 1521 528", "LineTo 1444 387", "LineTo 1521 246", "LineTo 1521 77",
      // middle fold line
      "PenWidth 1", "PenStyle dot", "LineRole fold", "MoveTo 15 387", "LineTo 1444 387",
      // window
      "PenStyle solid", "PenWidth 3", "LineRole cut", "Rectangle 154 123 1459 253", "PenWidth 1", "LineRole artwork"};
  // The mark comes after the pen has gone back to width 1 and artwork, so it is a thin rectangle
  // and not a cut. It takes index 33 and pushes the captions back by one.
  if (markWindowOnSlide) lines.push_back("Rectangle 154 753 1459 883");
  // Colours are written blue, green, red, so $0000FF is red and $FF0000 is blue. The last two
  // captions lie on rows 296 and 323, which the body scale's labels share.
  for (const char* caption : {"FontColor $0000FF", "TextOut 61 151 燃費", "FontColor $000000", "TextOut 61 182 距離",
                              "TextOut 108 172 (A)", "TextOut 108 192 (B)", "FontColor $000080",
                              "TextOut 46 296 給油量・分", "FontColor $FF0000", "TextOut 61 323 時間"}) {
    lines.push_back(caption);
  }
  return lines;
}

class BodyOutlineTest : public ::testing::TestWithParam<bool> {};

TEST_P(BodyOutlineTest, DrawsTheBodyInOrderAt1536) {
  const bool mark = GetParam();
  const std::vector<std::string> expected = BodyAt1536(mark);
  std::vector<std::string> trace = TraceLines(DrawSheet(1536, mark).ops);
  // Without this check the resize would pad a drawing that stopped early with empty strings. It is
  // strict because the drawing goes on after the captions.
  ASSERT_GT(trace.size(), expected.size());
  trace.resize(expected.size());
  EXPECT_THAT(trace, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(MarkWindowOnSlide, BodyOutlineTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "WindowMarked" : "Plain");
                         });

TEST(BodyOutline, AtWidth10000EveryCoordinateIsItsSheetValue) {
  const DrawnSheet sheet = DrawSheet(10000);
  const std::vector<std::string> trace = TraceLines(sheet.ops);
  // Pen widths do not scale: 3 and 1 stand here as they do at 1536, while the font height grows
  // from 20 to 130.
  const std::vector<std::string> expected = {"FontHeight 130", "PenColor $000000", "PenWidth 3",     "LineRole cut",
                                             "MoveTo 100 500", "LineTo 300 10",    "LineTo 9700 10", "LineTo 9900 500",
                                             "PenWidth 1",     "PenStyle dot",     "LineRole fold",  "LineTo 100 500"};
  EXPECT_THAT(std::vector<std::string>(trace.begin(), trace.begin() + std::ssize(expected)),
              ElementsAreArray(expected));
  // Thirty operations come before the window: 4 settings, 4 for the flap, 4 for its fold, 10 for
  // the outline, 5 for the middle fold and 3 more settings.
  EXPECT_EQ(trace[30], "Rectangle 1000 801 9500 1649");
}

// Cut lines are solid and 3 wide; only the two fold lines are dotted.
TEST(BodyOutline, TopEdgeAndMiddleAreFoldedTheRestIsCut) {
  const DrawnSheet sheet = DrawSheet(10000);
  constexpr TLineRole kCut = TLineRole::lrCut, kFold = TLineRole::lrFold;
  // The ends are in drawing order, since the match below does not try them reversed. The flap's
  // fold therefore runs from 9900 to 100.
  struct Edge {
    int x1, y1, x2, y2;
    TPenStyle style;
    int width;
    TLineRole role;
  };
  const Edge edges[] = {
      {100, 500, 300, 10, TPenStyle::psSolid, 3, kCut},     {9700, 10, 9900, 500, TPenStyle::psSolid, 3, kCut},
      {9900, 500, 100, 500, TPenStyle::psDot, 1, kFold},    {100, 500, 100, 4540, TPenStyle::psSolid, 3, kCut},
      {100, 4540, 9900, 4540, TPenStyle::psSolid, 3, kCut}, {9900, 3440, 9400, 2520, TPenStyle::psSolid, 3, kCut},
      {9900, 1600, 9900, 500, TPenStyle::psSolid, 3, kCut}, {100, 2520, 9400, 2520, TPenStyle::psDot, 1, kFold},
  };
  for (const Edge& e : edges) {
    // Counting the matches makes a missing edge fail, where the checks inside the loop would just
    // not run, and also catches an edge drawn twice.
    int found = 0;
    for (const DrawnLine& l : sheet.lines) {
      if (l.x1 == e.x1 && l.y1 == e.y1 && l.x2 == e.x2 && l.y2 == e.y2) {
        ++found;
        EXPECT_EQ(l.style, e.style) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
        EXPECT_EQ(l.width, e.width) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
        EXPECT_EQ(l.role, e.role) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
        EXPECT_EQ(l.color, clBlack);
      }
    }
    EXPECT_EQ(found, 1) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
  }
  // The body's top edge is only ever drawn dotted.
  for (const DrawnLine& l : sheet.lines) {
    // This ignores x, so a solid stroke from left to right, which the table above would not match,
    // still fails.
    if (l.y1 == 500 && l.y2 == 500) {
      EXPECT_EQ(l.style, TPenStyle::psDot);
    }
  }
}

// Half pixels of the body at awkward widths.
TEST(BodyOutline, HalfPixelRowsAtWidths700And1843) {
  // Both halves go to the even neighbour: sheet y 1250 gives 87.5 and lands on 88, while 5750
  // gives 402.5 and lands on 402.
  const DrawnSheet at700 = DrawSheet(700, true);
  EXPECT_EQ(at700.OnlyText("(B)", clBlack).y, 88);  // 87.5
  const std::vector<std::string> trace700 = TraceLines(at700.ops);
  EXPECT_EQ(trace700[33], "Rectangle 70 343 665 402");  // 5750 -> 402.5 -> 402

  // At 1843 the window's top edge (801) is row 148 while the apexes (800) are on 147.
  const std::vector<std::string> trace1843 = TraceLines(DrawSheet(1843).ops);
  // 801 * 0.1843 is 147.62 and rounds to 148, but 800 * 0.1843 is 147.44 and rounds to 147, so one
  // sheet unit makes a full row here.
  EXPECT_EQ(trace1843[30], "Rectangle 184 148 1751 304");
}

class MarkWindowOnSlide : public ::testing::TestWithParam<int> {};

TEST_P(MarkWindowOnSlide, AddsOneRectangleAndNothingElse) {
  std::vector<CanvasOp> plain = DrawSheet(GetParam(), false).ops;
  const std::vector<CanvasOp> marked = DrawSheet(GetParam(), true).ops;
  // Stops the test before index 33 is read from a drawing of the wrong length.
  ASSERT_EQ(marked.size(), plain.size() + 1);
  EXPECT_EQ(marked[33].kind, CanvasOpKind::Rectangle);
  // Putting the extra rectangle into the plain drawing at the same index must give the marked one,
  // which shows that no operation before or after it changed.
  plain.insert(plain.begin() + 33, marked[33]);
  EXPECT_EQ(marked, plain);
}

INSTANTIATE_TEST_SUITE_P(Widths, MarkWindowOnSlide, ::testing::Values(700, 1536, 10000), WidthName);

}  // namespace
}  // namespace slide_rule::testing
