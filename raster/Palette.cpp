/*
 * Finds a colour's palette index by scanning the whole table for the smallest squared RGB
 * distance.
 */
#include "raster/Palette.h"

namespace slide_rule {

std::uint8_t NearestPaletteIndex(TColor color) {
  std::uint8_t best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    const TColor entry = kVgaPalette[i];
    const int dr = RedOf(entry) - RedOf(color);
    const int dg = GreenOf(entry) - GreenOf(color);
    const int db = BlueOf(entry) - BlueOf(color);
    const int distance = dr * dr + dg * dg + db * db;
    // The negative start admits entry 0 at whatever distance; later entries must be strictly
    // nearer.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

}  // namespace slide_rule
