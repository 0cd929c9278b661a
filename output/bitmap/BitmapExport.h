#pragma once
// The export of the sheet as four 16-colour BMP files.

#include <array>
#include <filesystem>

#include "files/FileErrors.h"
#include "raster/BitmapCanvas.h"

namespace slide_rule {

class Typeface;

struct BitmapFile {
  int width;
  const char* name;
};

// In the order they are written.
inline constexpr std::array<BitmapFile, 4> kBitmapFiles = {{{1536, "slide_rule300.bmp"},
                                                            {1843, "slide_rule360.bmp"},
                                                            {3072, "slide_rule600.bmp"},
                                                            {3686, "slide_rule720.bmp"}}};

// Draws the sheet on one 4-bit bitmap at each width, Width x 67 / 100 high,
// and writes the files into the directory. Texts are drawn in `face` for a
// screen of `pixelsPerInch`, as the preview. Each file appears complete under
// its name or not at all; the first failure (EFCreateError, EWriteError)
// ends the export and leaves the files written before it.
void ExportSlideRuleBitmaps(const std::filesystem::path& directory, Typeface& face,
                            int pixelsPerInch = kStandardPixelsPerInch);

}  // namespace slide_rule
