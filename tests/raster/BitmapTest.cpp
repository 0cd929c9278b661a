#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/Bitmap.h"
#include "raster/Palette.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

void Paint(TBitmap& bitmap, int left, int top, int right, int bottom, TColor color) {
  bitmap.FillBox(left, top, right, bottom, bitmap.InkOf(color));
}

// The tests that hold for both pixel formats run once for each.
class BothFormatsTest : public ::testing::TestWithParam<TPixelFormat> {};

std::string FormatName(const ::testing::TestParamInfo<TPixelFormat>& format) {
  return format.param == TPixelFormat::pfDevice ? "Device" : "FourBit";
}

INSTANTIATE_TEST_SUITE_P(Formats, BothFormatsTest, ::testing::Values(TPixelFormat::pfDevice, TPixelFormat::pf4bit),
                         FormatName);

TEST(BitmapTest, StartsEmptyInDeviceFormat) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pfDevice);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_EQ(bitmap.FillColor(), clWhite);
}

// Growing keeps the old pixels at the top left and fills the new area with
// the fill colour; shrinking and growing again does not bring old pixels back.
TEST_P(BothFormatsTest, ResizeKeepsTopLeftAndFillsWithFillColour) {
  const TPixelFormat format = GetParam();
  TBitmap bitmap;
  bitmap.SetPixelFormat(format);
  bitmap.SetFillColor(clRed);
  bitmap.SetWidth(5);
  bitmap.SetHeight(3);
  Paint(bitmap, 1, 1, 2, 2, clBlue);
  bitmap.SetFillColor(clGreen);
  bitmap.SetWidth(7);
  bitmap.SetHeight(4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) {
      const TColor expected = (x == 1 && y == 1) ? clBlue : (x < 5 && y < 3) ? clRed : clGreen;
      EXPECT_EQ(bitmap.Pixel(x, y), expected) << x << "," << y;
    }
  }
  bitmap.SetWidth(1);
  bitmap.SetWidth(3);
  EXPECT_EQ(bitmap.Pixel(1, 1), clGreen);
  EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
}

// A run of resizes that grows and shrinks both sides against
// a plain model of the pixels: the rows are laid out anew inside the storage,
// which must neither lose kept pixels nor let dropped ones come back.
TEST_P(BothFormatsTest, ResizeSequenceMatchesModel) {
  const struct {
    int width, height;
  } sizes[] = {{7, 5}, {13, 5}, {13, 9}, {4, 9}, {4, 3}, {11, 3}, {11, 12}, {3, 12}, {30, 2}, {9, 9}, {0, 4}, {5, 5}};
  const TPixelFormat format = GetParam();
  TBitmap bitmap;
  bitmap.SetPixelFormat(format);
  std::vector<std::vector<TColor>> model;
  int step = 0;
  for (const auto& size : sizes) {
    const TColor brush = kVgaPalette[static_cast<std::size_t>(step % 16)];
    bitmap.SetFillColor(brush);
    bitmap.SetWidth(size.width);
    bitmap.SetHeight(size.height);
    model.resize(static_cast<std::size_t>(size.height));
    for (auto& row : model) row.resize(static_cast<std::size_t>(size.width), brush);
    // A few pixels of their own colour so that every row differs.
    for (int y = 0; y < size.height; ++y) {
      if (size.width == 0) break;
      const int x = (y * 5 + step) % size.width;
      const TColor mark = kVgaPalette[static_cast<std::size_t>((y + step + 3) % 16)];
      Paint(bitmap, x, y, x + 1, y + 1, mark);
      model[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = mark;
    }
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        ASSERT_EQ(bitmap.Pixel(x, y), model[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            << "step " << step << " at " << x << "," << y;
    if (format == TPixelFormat::pf4bit) {
      for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        if (size.width & 1) {
          ASSERT_EQ(row[size.width / 2] & 0x0F, 0) << "step " << step;
        }
        for (std::size_t b = (static_cast<std::size_t>(size.width) + 1) / 2; b < bitmap.BytesPerLine(); ++b)
          ASSERT_EQ(row[b], 0) << "step " << step;
      }
    }
    ++step;
  }
}

// The device layout is what a QImage::Format_RGB32 wraps without copying.
TEST(BitmapTest, DeviceScanLineIsRgb32) {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  Paint(bitmap, 2, 1, 3, 2, RGBColor(0x12, 0x34, 0x56));
  EXPECT_EQ(bitmap.BytesPerLine(), 12u);
  EXPECT_EQ(bitmap.DeviceScanLine(1)[2], 0xFF123456u);
  EXPECT_EQ(bitmap.DeviceScanLine(0)[0], 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.DeviceScanLine(1) - bitmap.DeviceScanLine(0), 3);
  EXPECT_THROW(bitmap.PaletteIndex(0, 0), std::logic_error);
  EXPECT_THROW(bitmap.Pixel(3, 0), std::out_of_range);
}

// 4-bit rows: left pixel in the high nibble, rows padded to 4 bytes, and the
// padding stays zero whatever is drawn across the right edge.
TEST(BitmapTest, FourBitRowsAreBmpRows) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(9);
  bitmap.SetHeight(2);
  EXPECT_EQ(bitmap.BytesPerLine(), 8u);
  Paint(bitmap, -5, 0, 100, 1, clMaroon);
  Paint(bitmap, 1, 1, 2, 2, clBlue);
  const std::uint8_t row0[8] = {0x11, 0x11, 0x11, 0x11, 0x10, 0, 0, 0};
  const std::uint8_t row1[8] = {0xFC, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bitmap.ScanLine(0), row0, 8), 0);
  EXPECT_EQ(std::memcmp(bitmap.ScanLine(1), row1, 8), 0);
  EXPECT_EQ(bitmap.PaletteIndex(1, 1), 12);
  EXPECT_THROW(bitmap.DeviceScanLine(0), std::logic_error);
  // Shrinking to an odd width clears the dropped pixel's nibble.
  bitmap.SetWidth(3);
  EXPECT_EQ(bitmap.ScanLine(0)[1], 0x10);
}

// A box of blue (C) filled into rows 0 and 1 of a white (F) 4-bit bitmap
// three rows high: narrow boxes are written eight bytes at a time, with the
// pixels around them kept, wider ones byte by byte between two half bytes.
struct NibbleFill {
  const char* name;
  int width;
  int left;
  int right;           // exclusive; may lie beyond the bitmap
  const char* filled;  // rows 0 and 1 as stored, padding included
  const char* ground;  // row 2, untouched
};

const NibbleFill kNibbleFills[] = {
    {"OddStartOddEnd", 9, 1, 4, "FC CC FF FF F0 00 00 00", "FF FF FF FF F0 00 00 00"},
    {"EvenStartEvenEnd", 20, 4, 8, "FF FF CC CC FF FF FF FF FF FF 00 00", "FF FF FF FF FF FF FF FF FF FF 00 00"},
    {"LastPixelOfOddRow", 19, 18, 19, "FF FF FF FF FF FF FF FF FF C0 00 00", "FF FF FF FF FF FF FF FF FF F0 00 00"},
    {"OddStartAtRightEdge", 19, 17, 19, "FF FF FF FF FF FF FF FF FC C0 00 00", "FF FF FF FF FF FF FF FF FF F0 00 00"},
    {"ClippedAtRightEdge", 19, 15, 100, "FF FF FF FF FF FF FF FC CC C0 00 00", "FF FF FF FF FF FF FF FF FF F0 00 00"},
    {"SixteenPixels", 40, 0, 16, "CC CC CC CC CC CC CC CC FF FF FF FF FF FF FF FF FF FF FF FF",
     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    {"SixteenPixelsOverNineBytes", 40, 1, 17, "FC CC CC CC CC CC CC CC CF FF FF FF FF FF FF FF FF FF FF FF",
     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    {"WideOddToEven", 40, 3, 37, "FF FC CC CC CC CC CC CC CC CC CC CC CC CC CC CC CC CC CF FF",
     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    {"RowNarrowerThanEightBytes", 5, 1, 4, "FC CC F0 00", "FF FF F0 00"},
};

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  std::ostringstream out;
  out << std::uppercase << std::hex;
  for (std::size_t i = 0; i < count; ++i) out << (i ? " " : "") << (bytes[i] >> 4) << (bytes[i] & 0x0F);
  return out.str();
}

class NibbleFillTest : public ::testing::TestWithParam<NibbleFill> {};

TEST_P(NibbleFillTest, FillsExactlyTheBoxPixels) {
  const NibbleFill& c = GetParam();
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.Reset(c.width, 3, clWhite);
  Paint(bitmap, c.left, 0, c.right, 2, clBlue);
  const std::size_t bytes = bitmap.BytesPerLine();
  EXPECT_EQ(Hex(bitmap.ScanLine(0), bytes), c.filled);
  EXPECT_EQ(Hex(bitmap.ScanLine(1), bytes), c.filled);
  EXPECT_EQ(Hex(bitmap.ScanLine(2), bytes), c.ground);
}

INSTANTIATE_TEST_SUITE_P(Boxes, NibbleFillTest, ::testing::ValuesIn(kNibbleFills), RowName());

// A box copied from a 5 x 4 source whose pixel (x, y) has the colour x + 10 y,
// onto a 6 x 5 ground of 999: the model copies pixel by pixel wherever both
// bitmaps have the pixel.
struct BoxCopy {
  const char* name;
  int sourceX;
  int sourceY;
  int left;
  int top;
  int width;
  int height;
};

const BoxCopy kBoxCopies[] = {
    {"Inside", 1, 1, 2, 2, 3, 2},
    {"SourceBeforeItsStart", -2, -1, 0, 0, 4, 3},
    {"TargetBeforeItsStart", 0, 0, -2, -3, 4, 5},
    {"PastBothEnds", 3, 2, 4, 3, 10, 10},
    {"Empty", 0, 0, 1, 1, 0, 3},
    {"FarAway", 1000000, 0, 0, 0, 2, 2},
};

class BoxCopyTest : public ::testing::TestWithParam<BoxCopy> {};

TEST_P(BoxCopyTest, CopiesWhereBothBitmapsHavePixels) {
  const BoxCopy& c = GetParam();
  TBitmap source;
  source.Reset(5, 4, clWhite);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) source.FillBox(x, y, x + 1, y + 1, source.InkOf(static_cast<TColor>(x + 10 * y)));
  }
  TBitmap target;
  target.Reset(6, 5, 999);
  target.CopyBox(source, c.sourceX, c.sourceY, c.left, c.top, c.width, c.height);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const int sx = x - c.left + c.sourceX;
      const int sy = y - c.top + c.sourceY;
      const bool copied = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height && sx >= 0 &&
                          sx < 5 && sy >= 0 && sy < 4;
      EXPECT_EQ(target.Pixel(x, y), copied ? static_cast<TColor>(sx + 10 * sy) : TColor{999}) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxCopyTest, ::testing::ValuesIn(kBoxCopies), RowName());

TEST(BitmapTest, BoxCopyOfA4BitBitmapIsRefused) {
  TBitmap device;
  device.Reset(2, 2, clWhite);
  TBitmap fourBit;
  fourBit.SetPixelFormat(TPixelFormat::pf4bit);
  fourBit.Reset(2, 2, clWhite);
  EXPECT_THROW(device.CopyBox(fourBit, 0, 0, 0, 0, 1, 1), std::logic_error);
  EXPECT_THROW(fourBit.CopyBox(device, 0, 0, 0, 0, 1, 1), std::logic_error);
}

// A box over rows 1 and 2 of a 32-bit bitmap 50 pixels wide and 4 high on
// red: whole rows lie end to end in storage and are filled as one run (an ink
// of one byte, white, by byte stores; others by copies of a first run of 64
// pixels, so 100 pixels take a partial copy); wide boxes row by row.
struct DeviceFill {
  const char* name;
  int left;
  int right;  // exclusive; may lie beyond the bitmap
  TColor color;
};

const DeviceFill kDeviceFills[] = {
    {"WholeRowsOfAColour", 0, 50, clBlue}, {"WholeRowsOfWhite", 0, 50, clWhite}, {"WholeRowsClipped", -5, 80, clGreen},
    {"WideBoxOfAColour", 2, 40, clBlue},   {"WideBoxOfWhite", 2, 40, clWhite},   {"NarrowBox", 3, 6, clMaroon},
};

class DeviceFillTest : public ::testing::TestWithParam<DeviceFill> {};

TEST_P(DeviceFillTest, FillsExactlyTheBoxPixels) {
  const DeviceFill& c = GetParam();
  TBitmap bitmap;
  bitmap.Reset(50, 4, clRed);
  bitmap.FillBox(c.left, 1, c.right, 3, bitmap.InkOf(c.color));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool inside = y >= 1 && y < 3 && x >= c.left && x < c.right;
      ASSERT_EQ(bitmap.Pixel(x, y), inside ? c.color : clRed) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, DeviceFillTest, ::testing::ValuesIn(kDeviceFills), RowName());

TEST(BitmapTest, PixelFormatChangeConvertsPixels) {
  TBitmap bitmap;
  bitmap.SetWidth(2);
  bitmap.SetHeight(1);
  Paint(bitmap, 0, 0, 1, 1, RGBColor(250, 10, 5));  // nearest VGA colour: red
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_EQ(bitmap.PaletteIndex(0, 0), 9);
  EXPECT_EQ(bitmap.PaletteIndex(1, 0), 15);
  bitmap.SetPixelFormat(TPixelFormat::pfDevice);
  EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
}

// Every colour of the sheet is an exact entry of the 16-colour table.
TEST(PaletteTest, SheetColoursAreExactEntries) {
  const struct {
    TColor color;
    int index;
  } cases[] = {{clBlack, 0}, {clMaroon, 1}, {clGreen, 2}, {clGray, 7}, {clRed, 9}, {clBlue, 12}, {clWhite, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(NearestPaletteIndex(c.color), c.index);
    EXPECT_EQ(kVgaPalette[static_cast<std::size_t>(c.index)], c.color);
  }
}

}  // namespace
}  // namespace slide_rule
