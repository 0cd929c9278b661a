// A reset stores only where the bitmap was drawn on since the last one. These
// tests hold a bitmap that lives through many resets, sizes and drawings
// against what a fresh bitmap would show: a plain model of the pixels, and
// the whole sheet drawn anew.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

// The pixels a bitmap must show, kept the plainest way.
class Model {
 public:
  void Reset(int width, int height, TColor color) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
  }
  void Resize(int width, int height, TColor fill) {
    std::vector<TColor> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    for (int y = 0; y < std::min(height, height_); ++y)
      for (int x = 0; x < std::min(width, width_); ++x) pixels[Index(x, y, width)] = At(x, y);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
  }
  void Fill(int left, int top, int right, int bottom, TColor color) {
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
      for (int x = std::max(left, 0); x < std::min(right, width_); ++x) pixels_[Index(x, y, width_)] = color;
  }
  void Set(int x, int y, TColor color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y, width_)] = color;
  }
  TColor At(int x, int y) const { return pixels_[Index(x, y, width_)]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  static std::size_t Index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<TColor> pixels_;
};

// Colours that both pixel formats hold exactly.
constexpr TColor kColors[] = {clWhite, clBlack, clRed, clBlue};

class Steps {
 public:
  explicit Steps(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  TColor Color() { return kColors[Between(0, 3)]; }

 private:
  std::mt19937 random_;
};

void ExpectSamePixels(const TBitmap& bitmap, const Model& model, const std::string& step) {
  ASSERT_EQ(bitmap.Width(), model.Width()) << step;
  ASSERT_EQ(bitmap.Height(), model.Height()) << step;
  for (int y = 0; y < model.Height(); ++y)
    for (int x = 0; x < model.Width(); ++x)
      ASSERT_EQ(bitmap.Pixel(x, y), model.At(x, y)) << step << " at " << x << "," << y;
}

// A glyph of a few random runs, with its box.
Glyph RandomGlyph(Steps& steps) {
  Glyph glyph;
  const int runs = steps.Between(1, 6);
  for (int i = 0; i < runs; ++i) {
    const int left = steps.Between(-3, 20);
    const GlyphRun run{static_cast<std::int16_t>(steps.Between(-12, 3)), static_cast<std::int16_t>(left),
                       static_cast<std::int16_t>(left + steps.Between(1, 9))};
    glyph.runs.push_back(run);
    glyph.top = i == 0 ? run.y : std::min(glyph.top, int{run.y});
    glyph.bottom = i == 0 ? run.y + 1 : std::max(glyph.bottom, run.y + 1);
    glyph.left = i == 0 ? run.left : std::min(glyph.left, int{run.left});
    glyph.right = i == 0 ? run.right : std::max(glyph.right, int{run.right});
  }
  return glyph;
}

struct Seed {
  const char* name;
  unsigned seed;
};

class ResetModelTest : public ::testing::TestWithParam<Seed> {};

// Every operation of the bitmap in random order, mostly resets and drawings
// as a preview makes them, with sizes across several tiles and across the
// storage the bitmap already has.
TEST_P(ResetModelTest, ShowsWhatAFreshBitmapWould) {
  Steps steps(GetParam().seed);
  TBitmap bitmap;
  Model model;
  for (int step = 0; step < 800; ++step) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    std::string done;
    switch (steps.Between(0, 9)) {
      case 0:
      case 1: {
        const int w = steps.Between(0, 200);
        const int h = steps.Between(0, 40);
        const TColor color = steps.Between(0, 3) == 0 ? steps.Color() : clWhite;
        bitmap.Reset(w, h, color);
        model.Reset(w, h, color);
        done = "reset to " + std::to_string(w) + "x" + std::to_string(h);
        break;
      }
      case 2:
      case 3:
      case 4: {
        const int left = steps.Between(-20, width + 5);
        const int top = steps.Between(-5, height + 2);
        // Mostly the narrow boxes of ticks, now and then a wide one.
        const int right = left + (steps.Between(0, 3) == 0 ? steps.Between(0, 150) : steps.Between(0, 3));
        const int bottom = top + steps.Between(0, 20);
        const TColor color = steps.Color();
        bitmap.FillBox(left, top, right, bottom, bitmap.InkOf(color));
        model.Fill(left, top, right, bottom, color);
        done = "box";
        break;
      }
      case 5: {
        const Glyph glyph = RandomGlyph(steps);
        const int x = steps.Between(-10, width + 5);
        const int baseline = steps.Between(-2, height + 10);
        const TColor color = steps.Color();
        bitmap.FillGlyph(glyph, x, baseline, bitmap.InkOf(color));
        for (const GlyphRun& run : glyph.runs)
          for (int column = x + run.left; column < x + run.right; ++column) model.Set(column, baseline + run.y, color);
        done = "glyph";
        break;
      }
      case 6: {
        if (bitmap.PixelFormat() != TPixelFormat::pfDevice) break;
        TBitmap source;
        const int w = steps.Between(1, 90);
        const int h = steps.Between(1, 20);
        source.Reset(w, h, steps.Color());
        source.FillBox(0, 0, w / 2, h / 2, source.InkOf(steps.Color()));
        const int sourceX = steps.Between(-5, w);
        const int sourceY = steps.Between(-5, h);
        const int left = steps.Between(-10, width);
        const int top = steps.Between(-5, height);
        const int boxWidth = steps.Between(0, 100);
        const int boxHeight = steps.Between(0, 25);
        bitmap.CopyBox(source, sourceX, sourceY, left, top, boxWidth, boxHeight);
        for (int j = 0; j < boxHeight; ++j)
          for (int i = 0; i < boxWidth; ++i) {
            const int sx = sourceX + i, sy = sourceY + j;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) model.Set(left + i, top + j, source.Pixel(sx, sy));
          }
        done = "copy";
        break;
      }
      case 7: {
        const TColor fill = steps.Color();
        bitmap.SetFillColor(fill);
        const int w = steps.Between(0, 1) ? steps.Between(0, 200) : width;
        const int h = steps.Between(0, 1) ? steps.Between(0, 40) : height;
        bitmap.SetWidth(w);
        bitmap.SetHeight(h);
        model.Resize(w, h, fill);
        done = "resize to " + std::to_string(w) + "x" + std::to_string(h);
        break;
      }
      case 8:
        bitmap.Reserve(steps.Between(0, 400), steps.Between(0, 80));
        done = "reserve";
        break;
      case 9:
        bitmap.SetPixelFormat(bitmap.PixelFormat() == TPixelFormat::pfDevice ? TPixelFormat::pf4bit
                                                                             : TPixelFormat::pfDevice);
        done = "format change";
        break;
    }
    ExpectSamePixels(bitmap, model, "step " + std::to_string(step) + ", " + done);
    if (HasFatalFailure()) return;
  }
}

const Seed kSeeds[] = {{"First", 1}, {"Second", 20261217}, {"Third", 777}};
INSTANTIATE_TEST_SUITE_P(Seeds, ResetModelTest, ::testing::ValuesIn(kSeeds), RowName());

// Storage taken anew holds none of the old background, even where the old
// storage held it beyond a smaller image: a large bitmap, so that the new
// storage is fresh memory rather than the old one given back.
TEST(ResetTest, NewStorageHoldsNoBackgroundYet) {
  TBitmap bitmap;
  bitmap.Reset(400, 300, clWhite);
  bitmap.Reset(10, 10, clWhite);
  bitmap.Reserve(600, 400);
  bitmap.Reset(400, 300, clWhite);
  Model model;
  model.Reset(400, 300, clWhite);
  ExpectSamePixels(bitmap, model, "reset after the reserve");
}

struct Size {
  int width;
  int height;
};

// What the storage holds after the image grew smaller: the new image alone,
// what it held before, or what was reserved.
enum class Holds { kImage, kAsBefore, kReservation };

// What a bitmap does to the storage it holds when its image grows smaller.
struct Shrink {
  const char* name;
  TPixelFormat format;
  Size reserved;  // 0 x 0: nothing reserved
  Size from;
  Size to;
  bool byResize;  // SetWidth and SetHeight, else Reset
  Holds holds;
};

class ShrinkTest : public ::testing::TestWithParam<Shrink> {};

TEST_P(ShrinkTest, GivesBackStorageFarLargerThanTheImage) {
  const Shrink& c = GetParam();
  TBitmap bitmap;
  bitmap.SetPixelFormat(c.format);
  bitmap.Reserve(c.reserved.width, c.reserved.height);
  bitmap.Reset(c.from.width, c.from.height, clWhite);
  bitmap.FillBox(0, 0, 3, 2, bitmap.InkOf(clRed));
  const std::size_t held = bitmap.CapacityBytes();
  TBitmap reservation;
  reservation.SetPixelFormat(c.format);
  reservation.Reset(c.reserved.width, c.reserved.height, clWhite);
  ASSERT_GE(held, bitmap.BytesPerLine() * static_cast<std::size_t>(c.from.height));
  if (c.byResize) {
    bitmap.SetWidth(c.to.width);
    bitmap.SetHeight(c.to.height);
    // What a resize keeps is still there.
    EXPECT_EQ(bitmap.Pixel(2, 1), clRed);
    EXPECT_EQ(bitmap.Pixel(3, 1), clWhite);
  } else {
    bitmap.Reset(c.to.width, c.to.height, clWhite);
    EXPECT_EQ(bitmap.Pixel(2, 1), clWhite);
  }
  switch (c.holds) {
    case Holds::kImage:
      EXPECT_EQ(bitmap.CapacityBytes(), bitmap.BytesPerLine() * static_cast<std::size_t>(c.to.height));
      break;
    case Holds::kAsBefore: EXPECT_EQ(bitmap.CapacityBytes(), held); break;
    case Holds::kReservation: EXPECT_EQ(bitmap.CapacityBytes(), reservation.CapacityBytes()); break;
  }
}

constexpr TPixelFormat kDevice = TPixelFormat::pfDevice;
constexpr TPixelFormat kFourBit = TPixelFormat::pf4bit;
const Shrink kShrinks[] = {
    {"HugeWindowMadeSmall", kDevice, {0, 0}, {8000, 1000}, {1000, 600}, false, Holds::kImage},
    {"HugeWindowMadeNarrow", kDevice, {0, 0}, {8000, 1000}, {1000, 1000}, true, Holds::kImage},
    {"FourBitMadeSmall", kFourBit, {0, 0}, {8000, 1000}, {1000, 600}, false, Holds::kImage},
    {"FourBitMadeNarrow", kFourBit, {0, 0}, {8000, 1000}, {1000, 1000}, true, Holds::kImage},
    {"AQuarterExactly", kDevice, {0, 0}, {2000, 1000}, {1000, 500}, false, Holds::kImage},
    {"SlightlySmallerKeepsIt", kDevice, {0, 0}, {1000, 600}, {900, 550}, false, Holds::kAsBefore},
    {"HalfAsLargeKeepsIt", kDevice, {0, 0}, {2000, 1000}, {1000, 1000}, true, Holds::kAsBefore},
    {"TheReservationStays", kDevice, {8000, 1000}, {8000, 1000}, {1000, 600}, false, Holds::kAsBefore},
    {"DownToTheReservation", kFourBit, {2000, 1000}, {8000, 1000}, {1000, 600}, false, Holds::kReservation},
};
INSTANTIATE_TEST_SUITE_P(Sizes, ShrinkTest, ::testing::ValuesIn(kShrinks), RowName());

struct Redraw {
  const char* name;
  int firstWidth;
  TColor firstColor;
  int secondWidth;
};

class SheetRedrawTest : public ::testing::TestWithParam<Redraw> {};

void DrawSheet(TBitmap& bitmap, int width, TColor background) {
  bitmap.Reset(width, SheetHeightFor(width), background);
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, testing::SheetFace());
  DrawSlideRule(canvas, width, false);
}

// The preview's life: the sheet drawn at one width, then at another in the
// same bitmap, against the second drawing in a bitmap of its own.
TEST_P(SheetRedrawTest, MatchesAFreshDrawing) {
  const Redraw& c = GetParam();
  TBitmap reused;
  DrawSheet(reused, c.firstWidth, c.firstColor);
  DrawSheet(reused, c.secondWidth, clWhite);
  TBitmap fresh;
  DrawSheet(fresh, c.secondWidth, clWhite);
  ASSERT_EQ(reused.Height(), fresh.Height());
  for (int y = 0; y < fresh.Height(); ++y) {
    ASSERT_EQ(std::memcmp(reused.DeviceScanLine(y), fresh.DeviceScanLine(y), fresh.BytesPerLine()), 0) << "row " << y;
  }
}

const Redraw kRedraws[] = {
    {"SameWidth", 1000, clWhite, 1000},
    {"Narrower", 1000, clWhite, 992},
    {"Wider", 992, clWhite, 1000},
    {"MuchNarrower", 1600, clWhite, 640},
    {"AfterAnotherBackground", 1000, clBlack, 1000},
};
INSTANTIATE_TEST_SUITE_P(Widths, SheetRedrawTest, ::testing::ValuesIn(kRedraws), RowName());

}  // namespace
}  // namespace slide_rule
