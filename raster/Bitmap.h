#pragma once
// An in-memory bitmap in one of two pixel formats: the device format of the
// preview (32 bits, 0xFFRRGGBB, the layout of QImage::Format_RGB32) and
// 4 bits per pixel with the sixteen VGA colours, stored as the pixel array of
// a BMP file (bottom row first, left pixel in the high nibble, rows padded to
// 4 bytes with zeros), so that a file is written from it in one piece.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "drawing/Canvas.h"
#include "fonts/Glyph.h"
#include "raster/PixelBox.h"
#include "raster/WrittenTiles.h"

namespace slide_rule {

enum class TPixelFormat { pfDevice, pf4bit };

// The pixels of a stored row (ScanLine, DeviceScanLine), for readers that go
// through millions of them without the checks of TBitmap::Pixel.
// The palette index of pixel x of a 4-bit row: a byte's left pixel in its high nibble.
constexpr std::uint8_t FourBitIndexAt(const std::uint8_t* row, std::size_t x) {
  const std::uint8_t byte = row[x / 2];
  return (x & 1) ? (byte & 0x0F) : static_cast<std::uint8_t>(byte >> 4);
}
// The colour of a pixel of a device row, stored as 0xFFRRGGBB.
constexpr TColor ColorOfDeviceInk(std::uint32_t ink) {
  return RGBColor(static_cast<int>((ink >> 16) & 0xFF), static_cast<int>((ink >> 8) & 0xFF),
                  static_cast<int>(ink & 0xFF));
}

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Converts the pixels already there to the nearest colours of the new format.
  void SetPixelFormat(TPixelFormat format);
  TPixelFormat PixelFormat() const { return format_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size keeps the old pixels at the top left and fills the new area
  // with the fill colour. Negative sizes count as 0.
  void SetWidth(int width);
  void SetHeight(int height);
  // The colour of the area a resize adds; white at first.
  void SetFillColor(TColor color) { fillColor_ = color; }
  TColor FillColor() const { return fillColor_; }
  // A new size with every pixel in `color`: for a drawing that covers the
  // whole bitmap, which would overwrite whatever a resize kept.
  void Reset(int width, int height, TColor color);
  // Storage for sizes up to width x height at the current format, so that a
  // series of growing drawings takes its memory once; kept until the format
  // changes.
  void Reserve(int width, int height);
  // The bytes of storage held. Storage grows geometrically with the image,
  // and is given back when an image needs a quarter of it or less (a huge
  // window made small again), down to what Reserve asked for.
  std::size_t CapacityBytes() const { return capacityWords_ * sizeof(std::uint32_t); }

  // Colour of a pixel inside the bitmap; std::out_of_range outside.
  TColor Pixel(int x, int y) const;
  // Palette index of a pixel of a pf4bit bitmap; std::logic_error for pfDevice.
  std::uint8_t PaletteIndex(int x, int y) const;

  // Row y as stored: BytesPerLine() bytes. The rows are contiguous, top row
  // first in the device format, bottom row first in the 4-bit format.
  const std::uint8_t* ScanLine(int y) const;
  // The 4-bit rows as a BMP file holds them: every row, bottom row first;
  // std::logic_error for pfDevice.
  std::span<const std::uint8_t> BmpRows() const;
  // Row y of a pfDevice bitmap; std::logic_error for pf4bit.
  const std::uint32_t* DeviceScanLine(int y) const;
  std::size_t BytesPerLine() const { return strideWords_ * sizeof(std::uint32_t); }

  // The raster primitives under the canvas. An ink is a colour in this
  // bitmap's pixel format (see InkOf); boxes are clipped to the bitmap, their
  // right and bottom edges exclusive.
  std::uint32_t InkOf(TColor color) const;
  void FillBox(const PixelBox& box, std::uint32_t ink);
  void FillBox(int left, int top, int right, int bottom, std::uint32_t ink) {
    FillBox(PixelBox{left, top, right, bottom}, ink);
  }
  // The glyph's runs with the pen at x on the baseline row `baseline`,
  // clipped to the bitmap as boxes one row high are.
  void FillGlyph(const Glyph& glyph, std::int64_t x, std::int64_t baseline, std::uint32_t ink);
  // Copies the pixels of `source` from (sourceX, sourceY) on into the box
  // whose top-left corner is (left, top), width x height; what lies outside
  // either bitmap is left out. Both bitmaps pfDevice, else std::logic_error.
  void CopyBox(const TBitmap& source, int sourceX, int sourceY, int left, int top, int width, int height);

 private:
  void Resize(int width, int height);
  std::size_t WordsFor(int width, int height) const;
  // The capacity for `needed` words: what there is, geometric growth, or
  // what is needed (and reserved) where that is a small part of what there is.
  std::size_t CapacityFor(std::size_t needed) const;
  void CheckInside(int x, int y) const;
  void CheckRow(int y) const;
  std::uint8_t* Row(int y);
  const std::uint8_t* Row(int y) const;
  // A clipped box written in some other ink than the background's.
  void MarkWritten(const PixelRect& box) {
    if (backgroundWords_ > 0) written_.Mark(box);
  }
  // Whether every pixel of the clipped box holds the background.
  bool HoldsBackground(const PixelRect& box) const { return backgroundWords_ > 0 && !written_.AnyIn(box); }
  // The two halves of a device reset in `ink`: the background put back where
  // the image of the old size was drawn on (or forgotten for another ink),
  // then stored in full up to `words` where it is not known.
  void PutBackBackground(std::uint32_t ink);
  void StoreBackground(std::size_t words, std::uint32_t ink);
  void ForgetBackground() { backgroundWords_ = 0; }

  TPixelFormat format_ = TPixelFormat::pfDevice;
  int width_ = 0;
  int height_ = 0;
  std::size_t strideWords_ = 0;
  // Not initialised: every size change writes all the pixels and padding it shows.
  std::unique_ptr<std::uint32_t[]> words_;
  std::size_t capacityWords_ = 0;
  std::size_t reservedWords_ = 0;
  TColor fillColor_ = clWhite;
  // A device bitmap remembers where it was drawn on since its last reset, so
  // that the next reset stores only there, in memory proportional to the
  // drawing rather than to the image. The words [0, backgroundWords_) of the
  // storage hold backgroundInk_, except in the tiles written_ marks.
  std::size_t backgroundWords_ = 0;
  std::uint32_t backgroundInk_ = 0;
  WrittenTiles written_;
};

}  // namespace slide_rule
