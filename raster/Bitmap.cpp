#include "raster/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "raster/Palette.h"

namespace slide_rule {
namespace {

std::size_t StrideWords(TPixelFormat format, int width) {
  const auto w = static_cast<std::size_t>(width);
  return format == TPixelFormat::pfDevice ? w : (w * 4 + 31) / 32;
}

// Where row y of a bitmap `height` rows high lies among the stored rows.
std::size_t StoredRow(TPixelFormat format, int height, int y) {
  return static_cast<std::size_t>(format == TPixelFormat::pf4bit ? height - 1 - y : y);
}

std::uint32_t DeviceInk(TColor color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(color)) << 8) | static_cast<std::uint32_t>(BlueOf(color));
}

// An ink whose four bytes are one (white), stored by byte stores.
bool IsByteInk(std::uint32_t ink) { return ink == (ink & 0xFFu) * 0x01010101u; }

// `count` words of one ink: byte stores where it allows them, else one stored
// run doubled by copies.
void FillWords(std::uint32_t* words, std::size_t count, std::uint32_t ink) {
  if (count == 0) return;
  if (IsByteInk(ink)) {
    std::memset(words, static_cast<int>(ink & 0xFFu), count * sizeof(std::uint32_t));
    return;
  }
  constexpr std::size_t kRun = 64;
  const std::size_t run = std::min(count, kRun);
  std::fill_n(words, run, ink);
  for (std::size_t done = run; done < count;) {
    const std::size_t copy = std::min(done, count - done);
    std::memcpy(words + done, words, copy * sizeof(std::uint32_t));
    done += copy;
  }
}

// Pixels [left, right) of `rows` 4-bit rows from `row` on, where they lie in
// the eight bytes from byte `at` of each row: every row is one load, mask and
// store of those bytes, the pixels around the box written back as they were.
void FillNibblesInWord(std::uint8_t* row, std::size_t rowBytes, int rows, int left, int right, std::size_t at,
                       std::uint8_t index) {
  static_assert(std::endian::native == std::endian::little);
  // Read big-endian, the sixteen pixels lie in order from the top nibble down.
  const auto first = static_cast<unsigned>(left) - 2 * static_cast<unsigned>(at);
  const auto end = static_cast<unsigned>(right) - 2 * static_cast<unsigned>(at);
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  const std::uint64_t fromFirst = kAll >> (4 * first);
  const std::uint64_t fromEnd = end == 16 ? 0 : kAll >> (4 * end);
  const std::uint64_t mask = __builtin_bswap64(fromFirst & ~fromEnd);
  const std::uint64_t ink = (index * std::uint64_t{0x1111111111111111}) & mask;
  row += at;
  for (int y = 0; y < rows; ++y, row += rowBytes) {
    std::uint64_t pixels;
    std::memcpy(&pixels, row, sizeof pixels);
    pixels = (pixels & ~mask) | ink;
    std::memcpy(row, &pixels, sizeof pixels);
  }
}

// Pixels [left, right) of `rows` 4-bit rows from `row` on: a half byte where
// the box starts or ends inside a byte, whole bytes between.
void FillNibbles(std::uint8_t* row, std::size_t rowBytes, int rows, int left, int right, std::uint8_t index) {
  const auto lowHalf = static_cast<std::size_t>(left / 2);    // byte whose low nibble is the first pixel
  const auto highHalf = static_cast<std::size_t>(right / 2);  // byte whose high nibble is the last pixel
  // Most boxes are narrow (a tick, a glyph's run): eight bytes of the row
  // that hold the whole box take it in one step per row.
  if (rowBytes >= 8) {
    const std::size_t at = std::min(lowHalf, rowBytes - 8);
    if (static_cast<std::size_t>(right) <= 2 * at + 16) {
      FillNibblesInWord(row, rowBytes, rows, left, right, at, index);
      return;
    }
  }
  const bool startsInside = left & 1;
  const bool endsInside = right & 1;
  const std::size_t from = startsInside ? lowHalf + 1 : lowHalf;
  const std::size_t count = highHalf - from;
  const auto pair = static_cast<std::uint8_t>(index * 0x11);
  const auto high = static_cast<std::uint8_t>(index << 4);
  for (int y = 0; y < rows; ++y, row += rowBytes) {
    if (startsInside) row[lowHalf] = static_cast<std::uint8_t>((row[lowHalf] & 0xF0) | index);
    std::memset(row + from, pair, count);
    if (endsInside) row[highHalf] = static_cast<std::uint8_t>((row[highHalf] & 0x0F) | high);
  }
}

// A box already known to lie inside the bitmap, in the bitmap's int coordinates.
PixelRect InsideRect(const PixelBox& box) {
  return {static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
          static_cast<int>(box.bottom)};
}

}  // namespace

void TBitmap::FillGlyph(const Glyph& glyph, std::int64_t x, std::int64_t baseline, std::uint32_t ink) {
  const PixelBox box{x + glyph.left, baseline + glyph.top, x + glyph.right, baseline + glyph.bottom};
  const bool inside = box.left >= 0 && box.right <= width_ && box.top >= 0 && box.bottom <= height_;
  if (!inside || format_ != TPixelFormat::pfDevice) {
    for (const GlyphRun& run : glyph.runs) {
      FillBox(PixelBox{x + run.left, baseline + run.y, x + run.right, baseline + run.y + 1}, ink);
    }
    return;
  }
  // A letter is some ten runs of a few pixels: stored directly, one clip for
  // the whole glyph instead of one per run.
  if (ink != backgroundInk_) MarkWritten(InsideRect(box));
  for (const GlyphRun& run : glyph.runs) {
    std::uint32_t* row = words_.get() + static_cast<std::size_t>(baseline + run.y) * strideWords_;
    std::fill(row + x + run.left, row + x + run.right, ink);
  }
}

std::uint32_t TBitmap::InkOf(TColor color) const {
  return format_ == TPixelFormat::pfDevice ? DeviceInk(color) : NearestPaletteIndex(color);
}

void TBitmap::FillBox(const PixelBox& box, std::uint32_t ink) {
  const std::optional<PixelRect> kept = ClipBox(box, width_, height_);
  if (!kept) return;
  const auto [left, top, right, bottom] = *kept;
  if (format_ == TPixelFormat::pf4bit) {
    // The box's bottom row is stored first.
    FillNibbles(Row(bottom - 1), BytesPerLine(), bottom - top, left, right, static_cast<std::uint8_t>(ink));
    return;
  }
  if (ink != backgroundInk_)
    MarkWritten(*kept);
  else if (HoldsBackground(*kept))
    return;  // the white of a text cell or a body on paper still blank: already there
  auto count = static_cast<std::size_t>(right - left);
  std::uint32_t* first = words_.get() + static_cast<std::size_t>(top) * strideWords_ + static_cast<std::size_t>(left);
  if (count == strideWords_) {
    // Whole rows lie end to end: one run, as fast as memory takes it (a
    // clear of the preview is such a box).
    FillWords(first, count * static_cast<std::size_t>(bottom - top), ink);
    return;
  }
  // Each row of a wide box at memory speed: byte stores for an ink of one
  // byte, else copies of the first row, stored pixel by pixel.
  constexpr std::size_t kWide = 16;
  if (count >= kWide && IsByteInk(ink)) {
    for (int y = top; y < bottom; ++y)
      std::memset(first + static_cast<std::size_t>(y - top) * strideWords_, static_cast<int>(ink & 0xFFu),
                  count * sizeof(std::uint32_t));
    return;
  }
  // A tick of a one- or two-pixel pen: one store a row.
  if (count == 1) {
    for (int y = top; y < bottom; ++y) first[static_cast<std::size_t>(y - top) * strideWords_] = ink;
    return;
  }
  if (count == 2) {
    const std::uint64_t pair = ink * 0x0000000100000001ull;
    for (int y = top; y < bottom; ++y)
      std::memcpy(first + static_cast<std::size_t>(y - top) * strideWords_, &pair, sizeof pair);
    return;
  }
  std::fill_n(first, count, ink);
  for (int y = top + 1; y < bottom; ++y) {
    std::uint32_t* row = first + static_cast<std::size_t>(y - top) * strideWords_;
    if (count >= kWide)
      std::memcpy(row, first, count * sizeof(std::uint32_t));
    else
      std::fill_n(row, count, ink);
  }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  ForgetBackground();
  std::vector<TColor> colors;
  colors.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) colors.push_back(Pixel(x, y));
  format_ = format;
  strideWords_ = StrideWords(format_, width_);
  capacityWords_ = WordsFor(width_, height_);
  reservedWords_ = 0;
  words_ = std::make_unique<std::uint32_t[]>(capacityWords_);  // zero row padding
  auto color = colors.begin();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) FillBox(x, y, x + 1, y + 1, InkOf(*color++));
}

void TBitmap::CopyBox(const TBitmap& source, int sourceX, int sourceY, int left, int top, int width, int height) {
  if (format_ != TPixelFormat::pfDevice || source.format_ != TPixelFormat::pfDevice) {
    throw std::logic_error("box copied between 4-bit bitmaps");
  }
  // The box where both bitmaps have pixels: clipped to this bitmap, then, seen
  // from the source (shifted by `shift`), to the source.
  const std::int64_t shiftX = std::int64_t{sourceX} - left, shiftY = std::int64_t{sourceY} - top;
  const std::optional<PixelRect> here =
      ClipBox({left, top, std::int64_t{left} + width, std::int64_t{top} + height}, width_, height_);
  if (!here) return;
  const std::optional<PixelRect> there =
      ClipBox({here->left + shiftX, here->top + shiftY, here->right + shiftX, here->bottom + shiftY}, source.width_,
              source.height_);
  if (!there) return;
  const PixelRect box{static_cast<int>(there->left - shiftX), static_cast<int>(there->top - shiftY),
                      static_cast<int>(there->right - shiftX), static_cast<int>(there->bottom - shiftY)};
  // Whatever the source holds, these pixels are no longer known.
  MarkWritten(box);
  const auto bytes = static_cast<std::size_t>(box.right - box.left) * sizeof(std::uint32_t);
  for (int y = box.top; y < box.bottom; ++y) {
    std::memcpy(words_.get() + static_cast<std::size_t>(y) * strideWords_ + static_cast<std::size_t>(box.left),
                source.words_.get() + static_cast<std::size_t>(y + shiftY) * source.strideWords_ +
                    static_cast<std::size_t>(box.left + shiftX),
                bytes);
  }
}

std::size_t TBitmap::WordsFor(int width, int height) const {
  return StrideWords(format_, width) * static_cast<std::size_t>(height);
}

std::size_t TBitmap::CapacityFor(std::size_t needed) const {
  // Growth at most doubles, so storage just grown is never given back; sizes
  // that come and go within a factor of four take no new storage.
  constexpr std::size_t kGiveBackBelow = 4;
  if (needed > capacityWords_) return std::max(needed, 2 * capacityWords_);
  const std::size_t kept = std::max(needed, reservedWords_);
  return kept <= capacityWords_ / kGiveBackBelow ? kept : capacityWords_;
}

void TBitmap::Reserve(int width, int height) {
  const std::size_t needed = WordsFor(std::max(width, 0), std::max(height, 0));
  reservedWords_ = std::max(reservedWords_, needed);
  if (needed <= capacityWords_) return;
  ForgetBackground();
  auto words = std::make_unique_for_overwrite<std::uint32_t[]>(needed);
  const std::size_t used = WordsFor(width_, height_);
  if (used > 0) std::memcpy(words.get(), words_.get(), used * sizeof(std::uint32_t));
  words_ = std::move(words);
  capacityWords_ = needed;
}

void TBitmap::Reset(int width, int height, TColor color) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const std::size_t needed = WordsFor(width, height);
  const std::size_t capacity = CapacityFor(needed);
  if (capacity != capacityWords_) {
    // Nothing is kept: the old storage goes before the new one is taken.
    ForgetBackground();
    words_.reset();
    capacityWords_ = capacity;
    words_ = std::make_unique_for_overwrite<std::uint32_t[]>(capacityWords_);
  }
  const std::uint32_t ink = InkOf(color);
  const bool device = format_ == TPixelFormat::pfDevice;
  if (device) PutBackBackground(ink);
  strideWords_ = StrideWords(format_, width);
  width_ = width;
  height_ = height;
  if (device) {
    StoreBackground(needed, ink);
    return;
  }
  // Whole bytes of the colour; the low nibble after an odd last pixel and
  // the row padding zero. One pass, row by row.
  const std::size_t rowBytes = BytesPerLine();
  const auto whole = static_cast<std::size_t>(width / 2);
  if (rowBytes == 0) return;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = Row(y);
    std::memset(row, static_cast<int>(ink * 0x11), whole);
    std::memset(row + whole, 0, rowBytes - whole);
    if (width & 1) row[whole] = static_cast<std::uint8_t>(ink << 4);
  }
}

void TBitmap::SetWidth(int width) { Resize(std::max(width, 0), height_); }

void TBitmap::SetHeight(int height) { Resize(width_, std::max(height, 0)); }

// Device rows are laid out anew inside the same storage where it is big
// enough, so that the repeated resizes of the preview reuse memory instead of
// faulting in fresh pages. 4-bit rows are stored bottom row first, so a new
// height moves every row, up or down: they are copied into new storage.
// Storage grows geometrically, and is given back where far too large.
void TBitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  ForgetBackground();
  const std::size_t oldStride = strideWords_;
  const std::size_t stride = StrideWords(format_, width);
  const std::size_t needed = stride * static_cast<std::size_t>(height);
  const bool fourBit = format_ == TPixelFormat::pf4bit;
  const std::size_t capacity = CapacityFor(needed);
  std::unique_ptr<std::uint32_t[]> fresh;
  if (fourBit || capacity != capacityWords_) fresh = std::make_unique_for_overwrite<std::uint32_t[]>(capacity);
  const std::uint32_t* from = words_.get();
  std::uint32_t* to = fresh ? fresh.get() : words_.get();

  const int keptWidth = std::min(width, width_);
  const int keptHeight = std::min(height, height_);
  const std::size_t keptBytes =
      fourBit ? static_cast<std::size_t>(keptWidth + 1) / 2 : static_cast<std::size_t>(keptWidth) * 4;
  const std::size_t rowBytes = stride * sizeof(std::uint32_t);
  auto moveRow = [&](int y) {
    auto* row = reinterpret_cast<std::uint8_t*>(to + StoredRow(format_, height, y) * stride);
    if (keptBytes > 0) std::memmove(row, from + StoredRow(format_, height_, y) * oldStride, keptBytes);
    if (fourBit && rowBytes > 0) {
      // Whatever follows the kept pixels is new area or padding, which must be zero.
      if (keptWidth & 1) row[keptBytes - 1] &= 0xF0;
      std::memset(row + keptBytes, 0, rowBytes - keptBytes);
    }
  };
  // In place, rows move to higher addresses when the stride grows: take them bottom-up.
  if (!fresh && stride > oldStride) {
    for (int y = keptHeight - 1; y >= 0; --y) moveRow(y);
  } else {
    for (int y = 0; y < keptHeight; ++y) moveRow(y);
  }
  if (fresh) {
    words_ = std::move(fresh);
    capacityWords_ = capacity;
  }
  strideWords_ = stride;
  width_ = width;
  height_ = height;
  // The rows below the kept ones: zero padding, then the brush.
  if (fourBit && height > keptHeight && rowBytes > 0) {
    for (int y = keptHeight; y < height; ++y) std::memset(Row(y), 0, rowBytes);
  }
  const std::uint32_t brush = InkOf(fillColor_);
  FillBox(keptWidth, 0, width_, keptHeight, brush);
  FillBox(0, keptHeight, width_, height_, brush);
}

void TBitmap::PutBackBackground(std::uint32_t ink) {
  if (backgroundWords_ == 0 || ink != backgroundInk_) {
    backgroundWords_ = 0;
    backgroundInk_ = ink;
    return;
  }
  written_.ForEachRun([&](const PixelRect& run) {
    for (int y = run.top; y < run.bottom; ++y) {
      FillWords(words_.get() + static_cast<std::size_t>(y) * strideWords_ + static_cast<std::size_t>(run.left),
                static_cast<std::size_t>(run.right - run.left), ink);
    }
  });
}

void TBitmap::StoreBackground(std::size_t words, std::uint32_t ink) {
  if (words > backgroundWords_) {
    FillWords(words_.get() + backgroundWords_, words - backgroundWords_, ink);
    backgroundWords_ = words;
  }
  written_.Clear(width_, height_);
}

std::uint8_t* TBitmap::Row(int y) {
  return reinterpret_cast<std::uint8_t*>(words_.get() + StoredRow(format_, height_, y) * strideWords_);
}

const std::uint8_t* TBitmap::Row(int y) const {
  return reinterpret_cast<const std::uint8_t*>(words_.get() + StoredRow(format_, height_, y) * strideWords_);
}

void TBitmap::CheckInside(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the bitmap");
}

void TBitmap::CheckRow(int y) const {
  if (y < 0 || y >= height_) throw std::out_of_range("row outside the bitmap");
}

TColor TBitmap::Pixel(int x, int y) const {
  CheckInside(x, y);
  if (format_ == TPixelFormat::pfDevice) return ColorOfDeviceInk(DeviceScanLine(y)[x]);
  return kVgaPalette[FourBitIndexAt(Row(y), static_cast<std::size_t>(x))];
}

std::uint8_t TBitmap::PaletteIndex(int x, int y) const {
  if (format_ != TPixelFormat::pf4bit) throw std::logic_error("palette index of a device bitmap");
  CheckInside(x, y);
  return FourBitIndexAt(Row(y), static_cast<std::size_t>(x));
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  CheckRow(y);
  return Row(y);
}

std::span<const std::uint8_t> TBitmap::BmpRows() const {
  if (format_ != TPixelFormat::pf4bit) throw std::logic_error("BMP rows of a device bitmap");
  return {reinterpret_cast<const std::uint8_t*>(words_.get()), BytesPerLine() * static_cast<std::size_t>(height_)};
}

const std::uint32_t* TBitmap::DeviceScanLine(int y) const {
  if (format_ != TPixelFormat::pfDevice) throw std::logic_error("device scan line of a 4-bit bitmap");
  CheckRow(y);
  return words_.get() + static_cast<std::size_t>(y) * strideWords_;
}

}  // namespace slide_rule
