/*
 * These tests encode small bitmaps to PNG in memory and take the bytes apart by hand, with zlib as
 * the independent judge of checksums and compression. The first walks the chunks from the
 * signature on, gathers the header and image data, and compares the inflated rows with the drawn
 * boxes. The second looks only for the resolution chunk, which is there only when a resolution is
 * passed.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "output/bitmap/PngWriter.h"

namespace slide_rule {
namespace {

// The first byte is cast before its shift because it would otherwise promote to int, where 0x80 or
// more shifted by 24 reaches the sign bit. The bytes 0, 0, 6, 0 give 1536.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Reads the file back chunk by chunk, checking every CRC, and inflates the image data.
TEST(PngWriterTest, RoundTripsThePixels) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);  // any format: pixels are written as RGB
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  bitmap.FillBox(1, 0, 2, 1, bitmap.InkOf(clMaroon));
  bitmap.FillBox(0, 1, 1, 2, bitmap.InkOf(clBlue));
  const std::vector<std::uint8_t> png = EncodePng(bitmap);

  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(png.size(), 8u);
  ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));
  std::vector<std::string> types;
  std::vector<std::uint8_t> header, data;
  // A chunk is 12 bytes besides its body: length, type and CRC, four each. The bound keeps the
  // length and type readable before the length is trusted.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian32(&png[at]);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::uint8_t* body = &png[at + 8];
    // The CRC covers the type and the body but not the length, hence 4 + length.
    EXPECT_EQ(crc32(0, &png[at + 4], 4 + length), BigEndian32(body + length)) << type;
    types.push_back(type);
    if (type == "IHDR") header.assign(body, body + length);
    if (type == "IDAT") data.insert(data.end(), body, body + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, std::vector<std::string>({"IHDR", "IDAT", "IEND"}));
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(BigEndian32(&header[0]), 3u);
  EXPECT_EQ(BigEndian32(&header[4]), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin() + 8, header.end()), std::vector<std::uint8_t>({8, 2, 0, 0, 0}));

  // Each row is a filter byte and three RGB pixels, so two rows take 20 bytes.
  std::vector<std::uint8_t> raw(2 * (1 + 3 * 3));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, data.data(), data.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  EXPECT_EQ(raw, std::vector<std::uint8_t>({0, 255, 255, 255, 128, 0,   0,   255, 255, 255,  //
                                            0, 0,   0,   255, 255, 255, 255, 255, 255, 255}));
}

// The resolution goes into pHYs as pixels per metre, which reads back as the dpi.
TEST(PngWriterTest, RecordsTheResolution) {
  TBitmap bitmap;
  bitmap.SetWidth(2);
  bitmap.SetHeight(1);
  const auto pHYs = [](const std::vector<std::uint8_t>& png) {
    const std::uint8_t type[] = {'p', 'H', 'Y', 's'};
    const auto at = std::search(png.begin(), png.end(), type, type + 4);
    // From the length field before the type to the end of the 9-byte body: 4 + 4 + 9 = 17 bytes,
    // without the CRC.
    return at == png.end() ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(at - 4, at + 13);
  };
  EXPECT_TRUE(pHYs(EncodePng(bitmap)).empty());
  for (const int dpi : {72, 600, 2400}) {
    const std::vector<std::uint8_t> chunk = pHYs(EncodePng(bitmap, dpi));
    ASSERT_EQ(chunk.size(), 17u) << dpi;
    EXPECT_EQ(BigEndian32(&chunk[0]), 9u);  // length
    const std::uint32_t perMetre = BigEndian32(&chunk[8]);
    EXPECT_EQ(BigEndian32(&chunk[12]), perMetre);
    EXPECT_EQ(chunk[16], 1);  // the unit is the metre
    // Whole pixels per metre lose a fraction, so the way back is rounded: 72 dpi is about 2834.6,
    // and 2835 * 0.0254 = 72.009 gives 72 again.
    EXPECT_EQ(std::lround(perMetre * 0.0254), dpi);
  }
}

}  // namespace
}  // namespace slide_rule
