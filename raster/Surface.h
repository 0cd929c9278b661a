#pragma once
// What the canvas's pixel rules draw on: boxes of device pixels in one colour,
// and runs of text. A surface only paints; every rule of where pixels go
// (pens, dotted patterns, left-out end pixels, text cells) lives in
// PixelCanvas above it.

#include <cstdint>
#include <span>
#include <string>

#include "drawing/Canvas.h"
#include "raster/PixelBox.h"

namespace slide_rule {

class Typeface;
struct Glyph;

// A line of text whose cell's top-left corner is (x, top), `baseline` rows
// below the top, in the face at the cell height `height`; each letter
// advances the pen by its glyph's whole-pixel advance, which add up to the
// cell's width. The cell's background is already painted; the surface draws
// the letters.
struct TextRun {
  std::int64_t x;
  std::int64_t top;
  int width;
  int height;
  int baseline;
  const std::string& text;               // UTF-8
  std::span<const Glyph* const> glyphs;  // the face's, one for each character of the text
  TColor color;
  Typeface& face;
};

class Surface {
 public:
  virtual ~Surface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void FillBox(const PixelBox& box, TColor color) = 0;
  virtual void DrawText(const TextRun& run) = 0;
};

}  // namespace slide_rule
