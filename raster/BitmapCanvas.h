#pragma once
// The sheet's canvas over a TBitmap of either pixel format: PixelCanvas's
// rules with plain copying, no blending and no anti-aliasing, and the face's
// 1-bit glyphs. The bitmap must outlive the canvas; a canvas may be made for
// every drawing, it holds nothing worth keeping.

#include "raster/PixelCanvas.h"
#include "units/Units.h"  // kStandardPixelsPerInch, for a bitmap with no screen to ask

namespace slide_rule {

class TBitmap;

class BitmapCanvas : public PixelCanvas {
 public:
  // `pixelsPerInch` is the resolution the text is meant for (the screen's).
  BitmapCanvas(TBitmap& bitmap, int pixelsPerInch, Typeface& face);
  // A bitmap that holds a band of the drawing: its top row is the drawing's
  // row `firstRow`. Everything is placed as on a bitmap of the whole drawing.
  BitmapCanvas(TBitmap& bitmap, int firstRow, int pixelsPerInch, Typeface& face);
};

}  // namespace slide_rule
