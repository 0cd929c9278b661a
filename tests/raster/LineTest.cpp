#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tests/raster/RasterFixture.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

using LineTest = RasterFixture;

// Every direction: the start pixel is drawn, the end pixel is not, and the
// line has as many pixels as its longer extent.
struct ShortLine {
  const char* name;
  int x0, y0, x1, y1;
};

const ShortLine kShortLines[] = {
    {"Right", 1, 4, 8, 4},     {"Left", 8, 4, 1, 4},    {"Down", 4, 1, 4, 8},        {"Up", 4, 8, 4, 1},
    {"DownRight", 1, 1, 8, 8}, {"UpLeft", 8, 8, 1, 1},  {"ShallowDown", 1, 2, 8, 5}, {"ShallowUp", 8, 5, 1, 2},
    {"SteepDown", 2, 1, 5, 8}, {"SteepUp", 5, 8, 2, 1},
};

class EndPixelTest : public RasterFixture, public ::testing::WithParamInterface<ShortLine> {};

TEST_P(EndPixelTest, IsLeftOut) {
  const ShortLine& l = GetParam();
  Make(10, 10);
  canvas().MoveTo(l.x0, l.y0);
  canvas().LineTo(l.x1, l.y1);
  EXPECT_EQ(bitmap.Pixel(l.x0, l.y0), clBlack);
  EXPECT_EQ(bitmap.Pixel(l.x1, l.y1), kGround);
  const std::string picture = Picture();
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 7);
  EXPECT_EQ(canvas().PenX(), l.x1);
  EXPECT_EQ(canvas().PenY(), l.y1);
}

INSTANTIATE_TEST_SUITE_P(Directions, EndPixelTest, ::testing::ValuesIn(kShortLines), RowName());

// A run of LineTo calls is one connected path: each vertex is drawn by the
// segment that starts there; only the path's last point is left out.
TEST_F(LineTest, PathIsConnected) {
  Make(6, 5);
  canvas().MoveTo(1, 1);
  canvas().LineTo(4, 1);
  canvas().LineTo(4, 3);
  canvas().LineTo(1, 3);
  EXPECT_EQ(Picture(),
            "......\n"
            ".####.\n"
            "....#.\n"
            "..###.\n"
            "......\n");
}

// The index triangle: a fan of lines from the apex to every base pixel
// fills each row between them without holes, and leaves the base row empty.
TEST_F(LineTest, TriangleFanIsSolidAndStopsAboveBase) {
  Make(11, 8);
  canvas().SetPenColor(clRed);
  for (int s = 1; s <= 9; ++s) {
    canvas().MoveTo(5, 0);
    canvas().LineTo(s, 6);
  }
  EXPECT_EQ(Picture(),
            ".....r.....\n"
            "....rrr....\n"
            "....rrr....\n"
            "...rrrrr...\n"
            "..rrrrrrr..\n"
            "..rrrrrrr..\n"
            "...........\n"
            "...........\n");
}

// Wide pens: a square of the pen's width on every pixel of the thin line,
// w / 2 pixels to the left and above.
TEST_F(LineTest, WidePensLieAroundTheLine) {
  Make(9, 6);
  canvas().SetPenWidth(3);
  canvas().MoveTo(2, 2);
  canvas().LineTo(6, 2);
  canvas().SetPenWidth(2);
  canvas().MoveTo(7, 1);
  canvas().LineTo(7, 5);
  EXPECT_EQ(Picture(),
            "......##.\n"
            ".#######.\n"
            ".#######.\n"
            ".#######.\n"
            "......##.\n"
            ".........\n");
}

// A dotted pen: 3 pixels on, 3 off in the brush colour, afresh at each LineTo.
TEST_F(LineTest, DottedGapsTakeTheBrushAndRestartPerSegment) {
  Make(16, 3);
  canvas().SetPenStyle(TPenStyle::psDot);
  canvas().MoveTo(0, 1);
  canvas().LineTo(10, 1);
  canvas().LineTo(15, 1);
  EXPECT_EQ(Picture(),
            "................\n"
            "###www###w###ww.\n"
            "................\n");
  // Wider dotted pens draw solid.
  Make(5, 3);
  canvas().SetPenStyle(TPenStyle::psDot);
  canvas().SetPenWidth(2);
  canvas().MoveTo(0, 1);
  canvas().LineTo(5, 1);
  EXPECT_EQ(Picture(), "#####\n#####\n.....\n");
}

// A straight dotted line keeps the pattern of its own start wherever the
// bitmap cuts it: step i from the start is in the pen colour when i / 3 is
// even, in the brush colour when odd.
struct DottedLine {
  const char* name;
  int x0, y0, x1, y1;
};

const DottedLine kDottedLines[] = {
    {"RightFromInside", 1, 4, 9, 4}, {"RightFromFourLeft", -4, 4, 12, 4}, {"RightFromFiveLeft", -5, 4, 8, 4},
    {"LeftFromInside", 9, 4, -1, 4}, {"LeftFromOutside", 14, 4, 2, 4},    {"DownFromAbove", 4, -2, 4, 9},
    {"UpFromBelow", 4, 11, 4, 0},    {"AlongTheEdge", -7, 0, 10, 0},
};

class DottedLineTest : public RasterFixture, public ::testing::WithParamInterface<DottedLine> {};

TEST_P(DottedLineTest, KeepsItsPatternFromItsStart) {
  const DottedLine& l = GetParam();
  constexpr int kSize = 10;
  Make(kSize, kSize);
  canvas().SetPenStyle(TPenStyle::psDot);
  canvas().MoveTo(l.x0, l.y0);
  canvas().LineTo(l.x1, l.y1);
  std::string expected;
  for (int y = 0; y < kSize; ++y) expected += std::string(kSize, '.') + "\n";
  const int steps = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0));
  const int dx = (l.x1 > l.x0) - (l.x1 < l.x0);
  const int dy = (l.y1 > l.y0) - (l.y1 < l.y0);
  for (int i = 0; i < steps; ++i) {
    const int x = l.x0 + i * dx;
    const int y = l.y0 + i * dy;
    if (x >= 0 && x < kSize && y >= 0 && y < kSize)
      expected[static_cast<std::size_t>(y * (kSize + 1) + x)] = (i / 3) % 2 ? 'w' : '#';
  }
  EXPECT_EQ(Picture(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DottedLineTest, ::testing::ValuesIn(kDottedLines), RowName());

// A straight dotted line reaches a surface as one box of the brush under the
// whole visible line and a box for each visible dash over it, however long
// the line: its gaps add no boxes.
class BoxCounter final : public Surface {
 public:
  explicit BoxCounter(int width) : width_(width) {}
  int Width() const override { return width_; }
  int Height() const override { return 1; }
  void FillBox(const PixelBox& box, TColor color) override {
    const std::optional<PixelRect> kept = ClipBox(box, width_, 1);
    ASSERT_TRUE(kept) << "a box outside the surface";
    ++(color == clBlack ? pen : brush);
  }
  void DrawText(const TextRun&) override {}
  int pen = 0;
  int brush = 0;

 private:
  int width_;
};

struct DottedBoxes {
  const char* name;
  int x0, x1;
  int dashes;  // visible in a surface 1000 pixels wide
};

const DottedBoxes kDottedBoxes[] = {
    {"PartOfADash", 0, 2, 1},
    {"OneDashAndAGapPixel", 0, 4, 1},
    {"EndingInTheSecondDash", 0, 8, 2},
    {"StartingInAGapLeftOfTheSurface", -4, 10, 2},
    {"StartingInADashLeftOfTheSurface", -7, 10, 2},
    {"Leftwards", 20, 0, 4},
    {"AcrossTheWholeSurface", -100000, 100000, 167},
};

class DottedBoxesTest : public ::testing::TestWithParam<DottedBoxes> {};

TEST_P(DottedBoxesTest, AreTheDashesOverOneBoxOfTheBrush) {
  const DottedBoxes& l = GetParam();
  auto counter = std::make_unique<BoxCounter>(1000);
  BoxCounter& boxes = *counter;
  PixelCanvas canvas(std::move(counter), kStandardPixelsPerInch, testing::SheetFace());
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetBrushColor(clWhite);
  canvas.MoveTo(l.x0, 0);
  canvas.LineTo(l.x1, 0);
  EXPECT_EQ(boxes.brush, 1);
  EXPECT_EQ(boxes.pen, l.dashes);
}

INSTANTIATE_TEST_SUITE_P(Lines, DottedBoxesTest, ::testing::ValuesIn(kDottedBoxes), RowName());

// Coordinates anywhere: nothing outside is touched, nothing crashes, and the
// visible part is the same as for the part of the line inside. Each row names
// the pixels of an 8 x 8 bitmap the line must paint, for pens of width 1 and 3.
struct FarLine {
  const char* name;
  int x0, y0, x1, y1;
  bool (*inked)(int x, int y, int width);
};

bool Band(int x, int y, int width) { return std::abs(x - y) <= width - 1; }

const FarLine kFarLines[] = {
    {"DiagonalAcrossTheIntRange", INT_MIN, INT_MIN, INT_MAX, INT_MAX, Band},
    {"DiagonalEndingAtTheOrigin", INT_MAX, INT_MAX, 0, 0,
     [](int x, int y, int width) { return Band(x, y, width) && (width > 1 || x > 0); }},
    {"HorizontalFromIntMax", INT_MAX, 3, INT_MIN, 3,
     [](int, int y, int width) { return std::abs(y - 3) <= width / 2; }},
    // Rising by one over the whole range: the step lies just right of x = 0.
    {"RisingOnePixelOverTheIntRange", INT_MIN, 0, INT_MAX, 1,
     [](int, int y, int width) { return std::abs(y - 1) <= width / 2; }},
    {"VerticalLeftOfTheBitmap", -5, INT_MIN, -5, INT_MAX, [](int, int, int) { return false; }},
    {"HorizontalBelowTheBitmap", -1000000, 9, 1000000, 9, [](int, int, int) { return false; }},
};

class FarLineTest : public RasterFixture, public ::testing::WithParamInterface<FarLine> {};

TEST_P(FarLineTest, PaintsOnlyItsVisiblePart) {
  const FarLine& l = GetParam();
  for (int width : {1, 3}) {
    Make(8, 8);
    canvas().SetPenWidth(width);
    canvas().MoveTo(l.x0, l.y0);
    canvas().LineTo(l.x1, l.y1);
    std::string expected;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) expected += l.inked(x, y, width) ? '#' : '.';
      expected += '\n';
    }
    EXPECT_EQ(Picture(), expected) << "pen width " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, FarLineTest, ::testing::ValuesIn(kFarLines), RowName());

TEST_F(LineTest, AnyCoordinateIsClipped) {
  Make(8, 8);
  canvas().SetPenWidth(1);
  canvas().MoveTo(-1000000, -1000000);
  canvas().LineTo(1000000, 1000000);
  EXPECT_EQ(Picture(),
            "#.......\n"
            ".#......\n"
            "..#.....\n"
            "...#....\n"
            "....#...\n"
            ".....#..\n"
            "......#.\n"
            ".......#\n");
  Make(5, 3);
  canvas().MoveTo(INT_MAX, 1);
  canvas().LineTo(INT_MIN, 1);
  EXPECT_EQ(Picture(), ".....\n#####\n.....\n");
}

}  // namespace
}  // namespace slide_rule
