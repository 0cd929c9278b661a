#pragma once
// A 1-bit glyph as rows of pixel runs, the form every raster paints it in.

#include <cstdint>
#include <vector>

namespace slide_rule {

// A horizontal run of glyph pixels, relative to the pen position on the baseline.
struct GlyphRun {
  std::int16_t y;
  std::int16_t left;
  std::int16_t right;  // exclusive
};

struct Glyph {
  int advance = 0;  // whole pixels
  std::vector<GlyphRun> runs;
  // The box of all runs, relative as they are: rows [top, bottom), columns
  // [left, right); empty (all 0) without runs.
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
};

}  // namespace slide_rule
