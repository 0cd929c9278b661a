#pragma once
// The sheet's proportion: 6700 sheet units high per 10000 wide. Every output
// that sizes an area for the whole sheet (the bitmaps, the preview, a printed
// page, a sheet file) goes through these.

#include <algorithm>
#include <cstdint>

namespace slide_rule {

// The height of an area that holds the sheet drawn at this width.
constexpr int SheetHeightFor(int width) { return static_cast<int>(static_cast<std::int64_t>(width) * 67 / 100); }

// The least height of an area that holds the sheet drawn at this whole
// width: SheetWidthToFit(width, it) is width.
constexpr int HeightToFitSheet(int width) {
  return static_cast<int>((static_cast<std::int64_t>(width) * 67 + 99) / 100);
}

// The largest drawing width whose sheet fits a width x height area.
constexpr int SheetWidthToFit(int width, int height) {
  return static_cast<int>(std::min<std::int64_t>(width, static_cast<std::int64_t>(height) * 100 / 67));
}

}  // namespace slide_rule
