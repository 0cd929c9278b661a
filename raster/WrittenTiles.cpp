/*
 * Keeps one byte per tile, row after row. After Clear sizes the grid, Mark and AnyIn turn a box
 * into flag indices and step through them by perRow_.
 */
#include "raster/WrittenTiles.h"

#include <algorithm>
#include <cstring>

namespace slide_rule {

void WrittenTiles::Clear(int width, int height) {
  width_ = width;
  height_ = height;
  // Rounds up for a partial last tile: width 100 gives 163 / 64 = 2.
  perRow_ = static_cast<std::size_t>((width + kWidth - 1) / kWidth);
  flags_.assign(perRow_ * static_cast<std::size_t>((height + kHeight - 1) / kHeight), 0);
}

WrittenTiles::Span WrittenTiles::SpanOf(const PixelRect& box) const {
  // Inside the image, so the divisions are of non-negative numbers.
  const auto row = [](int y) { return static_cast<std::size_t>(y) / kHeight; };
  const auto column = [](int x) { return static_cast<std::size_t>(x) / kWidth; };
  const std::size_t first = column(box.left);
  // Right and bottom are exclusive: left 60, right 65 touches columns 0 and 1, so count is 2.
  return {row(box.top) * perRow_ + first, row(box.bottom - 1) * perRow_ + first, column(box.right - 1) + 1 - first};
}

void WrittenTiles::Mark(const PixelRect& box) {
  const Span span = SpanOf(box);
  for (std::size_t at = span.first; at <= span.last; at += perRow_) {
    if (span.count == 1)
      flags_[at] = 1;  // a tick's column: most boxes
    else
      std::memset(flags_.data() + at, 1, span.count);
  }
}

bool WrittenTiles::AnyIn(const PixelRect& box) const {
  const Span span = SpanOf(box);
  for (std::size_t at = span.first; at <= span.last; at += perRow_) {
    const std::uint8_t* flags = flags_.data() + at;
    // A hit can also come from drawing elsewhere in a shared tile.
    if (std::find(flags, flags + span.count, 1) != flags + span.count) return true;
  }
  return false;
}

}  // namespace slide_rule
