#pragma once
// Which parts of an image were drawn on, in tiles of kWidth x kHeight pixels:
// what a bitmap puts back at its next reset, instead of the whole image.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/PixelBox.h"

namespace slide_rule {

class WrittenTiles {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 8;

  // An image of this size with no tile drawn on.
  void Clear(int width, int height);
  // Boxes lie inside the image.
  void Mark(const PixelRect& box);
  bool AnyIn(const PixelRect& box) const;
  // visit(rect) for each run of drawn-on tiles along a row of tiles, as the
  // pixels they cover inside the image.
  template <typename Visit>
  void ForEachRun(Visit visit) const;

 private:
  // The flag indices of the box's first tile in its top and in its bottom
  // row of tiles, and how many tiles of each row it covers.
  struct Span {
    std::size_t first;
    std::size_t last;
    std::size_t count;
  };
  Span SpanOf(const PixelRect& box) const;

  int width_ = 0;
  int height_ = 0;
  std::size_t perRow_ = 0;
  std::vector<std::uint8_t> flags_;
};

template <typename Visit>
void WrittenTiles::ForEachRun(Visit visit) const {
  for (int top = 0; top < height_; top += kHeight) {
    const std::uint8_t* flags = flags_.data() + static_cast<std::size_t>(top / kHeight) * perRow_;
    for (std::size_t tile = 0; tile < perRow_;) {
      if (!flags[tile]) {
        ++tile;
        continue;
      }
      const std::size_t from = tile;
      while (tile < perRow_ && flags[tile]) ++tile;
      const auto right = static_cast<int>(std::min(tile * kWidth, static_cast<std::size_t>(width_)));
      visit(PixelRect{static_cast<int>(from) * kWidth, top, right, std::min(top + kHeight, height_)});
    }
  }
}

}  // namespace slide_rule
