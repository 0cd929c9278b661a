#pragma once
// The sixteen VGA colours of the 4-bit bitmaps, in index order.

#include <array>
#include <cstdint>

#include "drawing/Canvas.h"

namespace slide_rule {

inline constexpr std::array<TColor, 16> kVgaPalette = {
    RGBColor(0, 0, 0),       RGBColor(128, 0, 0),   RGBColor(0, 128, 0),   RGBColor(128, 128, 0),
    RGBColor(0, 0, 128),     RGBColor(128, 0, 128), RGBColor(0, 128, 128), RGBColor(128, 128, 128),
    RGBColor(192, 192, 192), RGBColor(255, 0, 0),   RGBColor(0, 255, 0),   RGBColor(255, 255, 0),
    RGBColor(0, 0, 255),     RGBColor(255, 0, 255), RGBColor(0, 255, 255), RGBColor(255, 255, 255)};

// The index of the palette entry nearest to the colour (exact for every
// colour of the sheet); ties go to the lower index.
std::uint8_t NearestPaletteIndex(TColor color);

}  // namespace slide_rule
