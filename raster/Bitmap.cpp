#include "raster/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "raster/Palette.h"

namespace slide_rule {
namespace {

std::size_t StrideWords(TPixelFormat format, int width) {
  const auto w = static_cast<std::size_t>(width);
  return format == TPixelFormat::pfDevice ? w : (w * 4 + 31) / 32;
}

std::uint32_t DeviceInk(TColor color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(color)) << 8) | static_cast<std::uint32_t>(BlueOf(color));
}

TColor ColorOfDeviceInk(std::uint32_t ink) {
  return RGBColor(static_cast<int>((ink >> 16) & 0xFF), static_cast<int>((ink >> 8) & 0xFF),
                  static_cast<int>(ink & 0xFF));
}

std::uint8_t Nibble(const std::uint8_t* row, int x) {
  const std::uint8_t byte = row[x >> 1];
  return (x & 1) ? (byte & 0x0F) : static_cast<std::uint8_t>(byte >> 4);
}

void SetNibble(std::uint8_t* row, int x, std::uint8_t index) {
  std::uint8_t& byte = row[x >> 1];
  byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | index)
                 : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
}

// Pixels [left, right) of a 4-bit row.
void FillNibbles(std::uint8_t* row, int left, int right, std::uint8_t index) {
  if ((left & 1) && left < right) SetNibble(row, left++, index);
  const int pairs = (right - left) / 2;
  std::memset(row + left / 2, index * 0x11, static_cast<std::size_t>(pairs));
  left += 2 * pairs;
  if (left < right) SetNibble(row, left, index);
}

}  // namespace

std::uint32_t TBitmap::InkOf(TColor color) const {
  return format_ == TPixelFormat::pfDevice ? DeviceInk(color) : NearestPaletteIndex(color);
}

void TBitmap::FillBox(int left, int top, int right, int bottom, std::uint32_t ink) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  if (format_ == TPixelFormat::pf4bit) {
    for (int y = top; y < bottom; ++y) FillNibbles(Row(y), left, right, static_cast<std::uint8_t>(ink));
    return;
  }
  // The first row is stored pixel by pixel; the other rows of a wide box are
  // copies of it, which run at memory speed.
  const auto count = static_cast<std::size_t>(right - left);
  std::uint32_t* first = words_.data() + static_cast<std::size_t>(top) * strideWords_ + static_cast<std::size_t>(left);
  std::fill_n(first, count, ink);
  constexpr std::size_t kCopyFrom = 16;
  for (int y = top + 1; y < bottom; ++y) {
    std::uint32_t* row = first + static_cast<std::size_t>(y - top) * strideWords_;
    if (count >= kCopyFrom) std::memcpy(row, first, count * sizeof(std::uint32_t));
    else std::fill_n(row, count, ink);
  }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  std::vector<TColor> colors;
  colors.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) colors.push_back(Pixel(x, y));
  format_ = format;
  strideWords_ = StrideWords(format_, width_);
  words_.assign(strideWords_ * static_cast<std::size_t>(height_), 0);  // zero row padding
  auto color = colors.begin();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) FillBox(x, y, x + 1, y + 1, InkOf(*color++));
}

void TBitmap::Reserve(int width, int height) {
  strideWords_ = StrideWords(format_, width);
  const std::size_t needed = strideWords_ * static_cast<std::size_t>(height);
  if (needed > words_.size()) words_.resize(std::max(needed, 2 * words_.size()));
}

void TBitmap::Reset(int width, int height, TColor color) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Nothing is kept, so no row moves; storage grows as for a resize.
  Reserve(width, height);
  width_ = width;
  height_ = height;
  if (format_ == TPixelFormat::pf4bit) {
    // The row padding, and the low nibble after an odd last pixel, must be zero.
    const std::size_t rowBytes = BytesPerLine();
    const auto half = static_cast<std::size_t>(width / 2);
    for (int y = 0; y < height_; ++y) std::memset(Row(y) + half, 0, rowBytes - half);
  }
  FillBox(0, 0, width_, height_, InkOf(color));
}

void TBitmap::SetWidth(int width) { Resize(std::max(width, 0), height_); }

void TBitmap::SetHeight(int height) { Resize(width_, std::max(height, 0)); }

// The rows are laid out anew inside the same storage where it is big enough,
// so that the repeated resizes of the preview and the export reuse memory
// instead of faulting in fresh pages. Storage grows geometrically.
void TBitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  const std::size_t oldStride = strideWords_;
  Reserve(width, height);
  const std::size_t stride = strideWords_;

  const int keptWidth = std::min(width, width_);
  const int keptHeight = std::min(height, height_);
  const bool fourBit = format_ == TPixelFormat::pf4bit;
  const std::size_t keptBytes =
      fourBit ? static_cast<std::size_t>(keptWidth + 1) / 2 : static_cast<std::size_t>(keptWidth) * 4;
  const std::size_t rowBytes = stride * sizeof(std::uint32_t);
  auto* base = reinterpret_cast<std::uint8_t*>(words_.data());
  auto moveRow = [&](int y) {
    std::uint8_t* to = base + static_cast<std::size_t>(y) * rowBytes;
    if (keptBytes > 0) std::memmove(to, base + static_cast<std::size_t>(y) * oldStride * sizeof(std::uint32_t), keptBytes);
    if (fourBit) {
      // Whatever follows the kept pixels is new area or padding, which must be zero.
      if (keptWidth & 1) to[keptBytes - 1] &= 0xF0;
      std::memset(to + keptBytes, 0, rowBytes - keptBytes);
    }
  };
  // Rows move to higher addresses when the stride grows: take them bottom-up.
  if (stride > oldStride) {
    for (int y = keptHeight - 1; y >= 0; --y) moveRow(y);
  } else {
    for (int y = 0; y < keptHeight; ++y) moveRow(y);
  }
  if (fourBit && height > keptHeight) {
    std::memset(base + static_cast<std::size_t>(keptHeight) * rowBytes, 0,
                static_cast<std::size_t>(height - keptHeight) * rowBytes);
  }
  width_ = width;
  height_ = height;
  const std::uint32_t brush = InkOf(fillColor_);
  FillBox(keptWidth, 0, width_, keptHeight, brush);
  FillBox(0, keptHeight, width_, height_, brush);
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
  return kVgaPalette[Nibble(Row(y), x)];
}

std::uint8_t TBitmap::PaletteIndex(int x, int y) const {
  if (format_ != TPixelFormat::pf4bit) throw std::logic_error("palette index of a device bitmap");
  CheckInside(x, y);
  return Nibble(Row(y), x);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  CheckRow(y);
  return Row(y);
}

const std::uint32_t* TBitmap::DeviceScanLine(int y) const {
  if (format_ != TPixelFormat::pfDevice) throw std::logic_error("device scan line of a 4-bit bitmap");
  CheckRow(y);
  return words_.data() + static_cast<std::size_t>(y) * strideWords_;
}

}  // namespace slide_rule
