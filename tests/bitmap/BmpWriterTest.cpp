#include <gtest/gtest.h>

#include <stdexcept>

#include "output/bitmap/BmpWriter.h"
#include "raster/BitmapCanvas.h"
#include "raster/Palette.h"
#include "tests/bitmap/ExportedFiles.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

// Little-endian fields of the headers.
std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}
std::uint16_t Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The sixteen VGA colours as blue, green, red and a zero byte.
const std::vector<std::uint8_t> kColourTable = {
    0x00, 0x00, 0x00, 0, 0x00, 0x00, 0x80, 0, 0x00, 0x80, 0x00, 0, 0x00, 0x80, 0x80, 0,  // black maroon green olive
    0x80, 0x00, 0x00, 0, 0x80, 0x00, 0x80, 0, 0x80, 0x80, 0x00, 0, 0x80, 0x80, 0x80, 0,  // navy purple teal grey
    0xC0, 0xC0, 0xC0, 0, 0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0,  // silver red lime yellow
    0xFF, 0x00, 0x00, 0, 0xFF, 0x00, 0xFF, 0, 0xFF, 0xFF, 0x00, 0, 0xFF, 0xFF, 0xFF, 0,  // blue fuchsia aqua white
};

// The file's pixel rows, after the headers and the colour table.
std::vector<std::uint8_t> PixelArray(const TBitmap& bitmap) {
  const std::vector<std::uint8_t> file = EncodeBmp(bitmap);
  return {file.begin() + 118, file.end()};
}

class BmpWriterHeaders : public ::testing::TestWithParam<ExportedBmp> {};

// The headers and colour table at the export's four sizes.
TEST_P(BmpWriterHeaders, DescribeTheFourBitBitmap) {
  const ExportedBmp& c = GetParam();
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(c.width);
  bitmap.SetHeight(c.height);
  const std::vector<std::uint8_t> file = EncodeBmp(bitmap);
  ASSERT_EQ(file.size(), c.size);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Get32(file, 2), c.size);
  EXPECT_EQ(Get32(file, 6), 0u);
  EXPECT_EQ(Get32(file, 10), 118u);
  EXPECT_EQ(Get32(file, 14), 40u);
  EXPECT_EQ(Get32(file, 18), static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(Get32(file, 22), static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(Get16(file, 26), 1);
  EXPECT_EQ(Get16(file, 28), 4);
  EXPECT_EQ(Get32(file, 30), 0u);
  EXPECT_EQ(Get32(file, 34), c.stride * static_cast<std::size_t>(c.height));
  EXPECT_EQ(Get32(file, 38), 0u);
  EXPECT_EQ(Get32(file, 42), 0u);
  EXPECT_EQ(Get32(file, 46), 16u);
  EXPECT_EQ(Get32(file, 50), 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.begin() + 118), kColourTable);
}

INSTANTIATE_TEST_SUITE_P(ExportSizes, BmpWriterHeaders, ::testing::ValuesIn(kExportedBmps), RowName());

// Rows bottom first, two pixels a byte with the left one high, an odd last
// pixel's low nibble and the row padding zero; a taller bitmap keeps its old
// rows at the top, which the file holds last.
TEST(BmpWriterTest, PixelRows) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  bitmap.FillBox(0, 0, 1, 1, bitmap.InkOf(clBlack));  // top row: black, white, white
  bitmap.FillBox(1, 1, 3, 2, bitmap.InkOf(clRed));    // bottom row: white, red, red
  EXPECT_EQ(PixelArray(bitmap), std::vector<std::uint8_t>({0xF9, 0x90, 0, 0, 0x0F, 0xF0, 0, 0}));
  bitmap.SetFillColor(clBlue);
  bitmap.SetHeight(3);  // new bottom row: blue
  EXPECT_EQ(PixelArray(bitmap), std::vector<std::uint8_t>({0xCC, 0xC0, 0, 0, 0xF9, 0x90, 0, 0, 0x0F, 0xF0, 0, 0}));
}

TEST(BmpWriterTest, OnlyFourBitBitmaps) {
  TBitmap bitmap;
  bitmap.SetWidth(2);
  bitmap.SetHeight(2);
  EXPECT_THROW(EncodeBmp(bitmap), std::logic_error);
}

}  // namespace
}  // namespace slide_rule
