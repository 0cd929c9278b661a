// The drawing at any int width, however absurd: defined behaviour (the
// sanitizer build stops on any overflow), pixel positions held within the
// sheet arithmetic's limit, and nothing drawn where the width puts nothing.
// Nothing is checked or reported on the way: the results are whatever the
// rounding gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "drawing/SheetArithmetic.h"
#include "drawing/SlideRule.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule {
namespace {

// The recording canvas, with the lines tallied instead of kept: at the
// widest widths the triangle fans alone are hundreds of millions of lines.
class LineTallyCanvas : public RecordingCanvas {
 public:
  void MoveTo(int x, int y) override {
    if (moves_++ == 0) firstMove_ = {x, y};
    Track(x, y);
  }
  void LineTo(int x, int y) override {
    ++lines_;
    Track(x, y);
  }

  CanvasPoint FirstMove() const { return firstMove_; }
  long long Lines() const { return lines_; }
  long long Extreme() const { return extreme_; }

 private:
  void Track(long long x, long long y) { extreme_ = std::max({extreme_, std::llabs(x), std::llabs(y)}); }

  long long moves_ = 0;
  long long lines_ = 0;
  CanvasPoint firstMove_;
  long long extreme_ = 0;
};

// What a 40 x 27 raster canvas shows: nothing (every position lies off it,
// or the font is 0 high), some of the sheet, or the font library's refusal of
// a face millions of pixels high, which the drawing passes on.
enum class OnSmallRaster { Blank, Drawn, FontRefused };

struct ExtremeWidth {
  const char* name;
  int width;
  CanvasPoint firstMove;  // the flap's start: sheet units (100, 500)
  CanvasPoint edition;    // the edition line's cell: sheet units (800, 6400)
  // None: its glyphs, 13000 pixels high, take minutes in the sanitizer build.
  std::optional<OnSmallRaster> raster;
};

void PrintTo(const ExtremeWidth& c, std::ostream* out) { *out << c.name; }

const ExtremeWidth kWidths[] = {
    {"IntMin", INT_MIN, {-21474836, -107374182}, {-171798692, -kPixelLimit}, OnSmallRaster::Blank},
    {"IntMinPlusOne", INT_MIN + 1, {-21474836, -107374182}, {-171798692, -kPixelLimit}, OnSmallRaster::Blank},
    {"MinusMillion", -1000000, {-10000, -50000}, {-80000, -640000}, OnSmallRaster::Blank},
    {"MinusOne", -1, {0, 0}, {0, -1}, OnSmallRaster::Drawn},
    {"Zero", 0, {0, 0}, {0, 0}, OnSmallRaster::Blank},
    {"One", 1, {0, 0}, {0, 1}, OnSmallRaster::Drawn},
    {"Million", 1000000, {10000, 50000}, {80000, 640000}, std::nullopt},
    {"TwoToThe28", 1 << 28, {2684355, 13421773}, {21474836, 171798692}, OnSmallRaster::FontRefused},
    {"IntMax", INT_MAX, {21474836, 107374182}, {171798692, kPixelLimit}, OnSmallRaster::FontRefused},
};

class ExtremeWidthTest : public ::testing::TestWithParam<ExtremeWidth> {};

INSTANTIATE_TEST_SUITE_P(Widths, ExtremeWidthTest, ::testing::ValuesIn(kWidths), RowName());

TEST_P(ExtremeWidthTest, RecordingCanvasGetsPositionsWithinTheLimit) {
  const ExtremeWidth& c = GetParam();
  LineTallyCanvas canvas;
  DrawSlideRule(canvas, c.width, true);
  EXPECT_EQ(canvas.FirstMove(), c.firstMove);
  ASSERT_FALSE(canvas.Ops().empty());
  const CanvasOp& edition = canvas.Ops().back();
  ASSERT_EQ(edition.kind, CanvasOpKind::TextOut);
  EXPECT_EQ((CanvasPoint{static_cast<int>(edition.args[0]), static_cast<int>(edition.args[1])}), c.edition);
  // A scale position is two clamped positions subtracted; a fan reaches half
  // a triangle's width beyond that.
  EXPECT_LE(canvas.Extreme(), 2LL * kPixelLimit + kPixelLimit / 2);
  EXPECT_GT(canvas.Lines(), 0);
}

TEST_P(ExtremeWidthTest, SmallRasterCanvasDrawsOnlyWhatReachesIt) {
  const ExtremeWidth& c = GetParam();
  if (!c.raster) GTEST_SKIP() << "glyphs too large for the sanitizer build";
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetFillColor(clWhite);
  bitmap.SetWidth(40);
  bitmap.SetHeight(27);
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, testing::SheetFace());
  try {
    DrawSlideRule(canvas, c.width, true);
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(c.raster, OnSmallRaster::FontRefused) << error.what();
    return;
  }
  bool touched = false;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) touched = touched || bitmap.Pixel(x, y) != clWhite;
  }
  EXPECT_EQ(touched ? OnSmallRaster::Drawn : OnSmallRaster::Blank, c.raster);
}

}  // namespace
}  // namespace slide_rule
