#pragma once
// Boxes of device pixels, and the one clipping of a box to an extent, which
// every surface and bitmap applies to what it is given.

#include <algorithm>
#include <cstdint>
#include <optional>

namespace slide_rule {

// Device pixels [left, right) x [top, bottom). Coordinates may lie anywhere;
// a surface clips to its own extent.
struct PixelBox {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

// A box that lies inside an extent and is not empty.
struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;
};

// The part of `box` inside [0, width) x [0, height); none when no pixel of
// it is. The extent's sides are not negative.
inline std::optional<PixelRect> ClipBox(const PixelBox& box, int width, int height) {
  const auto x = [width](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, width)); };
  const auto y = [height](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, height)); };
  const PixelRect kept{x(box.left), y(box.top), x(box.right), y(box.bottom)};
  if (kept.left >= kept.right || kept.top >= kept.bottom) return std::nullopt;
  return kept;
}

}  // namespace slide_rule
