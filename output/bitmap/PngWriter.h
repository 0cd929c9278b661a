#pragma once
// PNG files of a bitmap, for looking at the artwork on any system and for
// printing it at true size.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "raster/Bitmap.h"

namespace slide_rule {

// The whole file: 8-bit RGB, no interlace, every row unfiltered; with a
// resolution, a pHYs chunk that records it, so that viewers and print
// dialogs know the image's true size.
std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap, std::optional<int> pixelsPerInch = std::nullopt);

// Creates or replaces the file (see ReplaceFile).
void SavePng(const TBitmap& bitmap, const std::filesystem::path& path);

}  // namespace slide_rule
