#pragma once
// PNG files of a bitmap, for looking at the artwork on any system.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "raster/Bitmap.h"

namespace slide_rule {

// The whole file: 8-bit RGB, no interlace, every row unfiltered.
std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap);

// Creates or replaces the file (see ReplaceFile).
void SavePng(const TBitmap& bitmap, const std::filesystem::path& path);

}  // namespace slide_rule
