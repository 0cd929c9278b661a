#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing/SheetProportion.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/Palette.h"

namespace slide_rule {
namespace {

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The headers and colour table at the export's four sizes.
TEST(BmpWriterTest, HeadersAndSizesOfTheFourFiles) {
  const std::uint32_t fileSizes[] = {790390, 1140334, 3161206, 4552954};
  const std::uint32_t strides[] = {768, 924, 1536, 1844};
  for (std::size_t i = 0; i < kBitmapFiles.size(); ++i) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf4bit);
    bitmap.SetWidth(kBitmapFiles[i].width);
    bitmap.SetHeight(SheetHeightFor(kBitmapFiles[i].width));
    const std::vector<std::uint8_t> file = EncodeBmp(bitmap);
    SCOPED_TRACE(kBitmapFiles[i].width);
    ASSERT_EQ(file.size(), fileSizes[i]);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Get32(file, 2), fileSizes[i]);
    EXPECT_EQ(Get32(file, 6), 0u);
    EXPECT_EQ(Get32(file, 10), 118u);
    EXPECT_EQ(Get32(file, 14), 40u);
    EXPECT_EQ(Get32(file, 18), static_cast<std::uint32_t>(bitmap.Width()));
    EXPECT_EQ(Get32(file, 22), static_cast<std::uint32_t>(bitmap.Height()));
    EXPECT_EQ(Get16(file, 26), 1);
    EXPECT_EQ(Get16(file, 28), 4);
    EXPECT_EQ(Get32(file, 30), 0u);
    EXPECT_EQ(Get32(file, 34), strides[i] * static_cast<std::uint32_t>(bitmap.Height()));
    EXPECT_EQ(Get32(file, 38), 0u);
    EXPECT_EQ(Get32(file, 42), 0u);
    EXPECT_EQ(Get32(file, 46), 16u);
    EXPECT_EQ(Get32(file, 50), 0u);
    for (std::size_t c = 0; c < 16; ++c) {
      const TColor color = kVgaPalette[c];
      const std::uint8_t entry[4] = {static_cast<std::uint8_t>(BlueOf(color)),
                                     static_cast<std::uint8_t>(GreenOf(color)),
                                     static_cast<std::uint8_t>(RedOf(color)), 0};
      EXPECT_TRUE(std::equal(entry, entry + 4, file.begin() + 54 + 4 * static_cast<std::ptrdiff_t>(c))) << c;
    }
  }
  // The table holds the sixteen VGA colours in their usual order.
  EXPECT_EQ(kVgaPalette[3], RGBColor(128, 128, 0));
  EXPECT_EQ(kVgaPalette[8], RGBColor(192, 192, 192));
  EXPECT_EQ(kVgaPalette[14], RGBColor(0, 255, 255));
}

// Rows bottom first, two pixels a byte with the left one high, an odd last
// pixel's low nibble and the row padding zero.
TEST(BmpWriterTest, PixelRows) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  bitmap.FillBox(0, 0, 1, 1, bitmap.InkOf(clBlack));  // top row: black, white, white
  bitmap.FillBox(1, 1, 3, 2, bitmap.InkOf(clRed));    // bottom row: white, red, red
  const std::vector<std::uint8_t> file = EncodeBmp(bitmap);
  ASSERT_EQ(file.size(), 118u + 2 * 4);
  const std::vector<std::uint8_t> rows(file.begin() + 118, file.end());
  EXPECT_EQ(rows, std::vector<std::uint8_t>({0xF9, 0x90, 0, 0, 0x0F, 0xF0, 0, 0}));
}

TEST(BmpWriterTest, OnlyFourBitBitmaps) {
  TBitmap bitmap;
  bitmap.SetWidth(2);
  bitmap.SetHeight(2);
  EXPECT_THROW(EncodeBmp(bitmap), std::logic_error);
}

}  // namespace
}  // namespace slide_rule
