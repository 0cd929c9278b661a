// slide-rule-bitmaps: writes the four bitmap files of the sheet into the
// current directory, for users without a display.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "output/bitmap/BitmapExport.h"

int main() {
  try {
    // Bare file names, relative to the current directory even if it can no longer be named.
    slide_rule::ExportSlideRuleBitmaps(std::filesystem::path());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "slide-rule-bitmaps: %s\n", error.what());
    return 1;
  }
  return 0;
}
