#pragma once
// Windows BMP files of 4-bit bitmaps: 14-byte file header, 40-byte
// information header, the 16-colour table and the pixel rows bottom row first.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "raster/Bitmap.h"

namespace slide_rule {

// The whole file; std::logic_error unless the bitmap is pf4bit.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

// Creates or replaces the file (see ReplaceFile for how and for the errors).
void SaveBmp(const TBitmap& bitmap, const std::filesystem::path& path);

}  // namespace slide_rule
