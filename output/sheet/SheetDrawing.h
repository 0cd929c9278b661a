#pragma once
// Every drawing of a sheet file goes through here: the sheet on a bitmap
// (PNG), on a PDF page, and taken apart into layers (SVG).

#include "output/sheet/SheetLayers.h"
#include "output/sheet/SheetLayout.h"

class QPainter;
class QPointF;

namespace slide_rule {

class PixelCanvas;
class TBitmap;
class Typeface;

// A sheet raster larger than this is refused: a 4-bit bitmap of it would take 512 MiB.
inline constexpr long long kMaxSheetPixels = 1LL << 30;

// Sizes the bitmap to the sheet alone (4-bit, white, like the bitmap files)
// and draws it; the font assumes the layout's resolution, as on a printed
// page. Throws UsageError when the raster would exceed kMaxSheetPixels.
void DrawSheetBitmap(TBitmap& bitmap, const SheetLayout& layout, Typeface& face);

// Draws the sheet through `raster`, a canvas made for the layout's resolution
// on a surface of the sheet's size, with the texts left out of the pixels
// (their cells cleared) and kept apart, and the outlines to cut and the lines
// to fold.
SheetLayers DrawSheetLayers(PixelCanvas& raster, const SheetLayout& layout);

// Draws the sheet on a page whose painter works in device pixels at the
// layout's resolution, at (layout.left, layout.top) moved by `shift`, less
// than a pixel (see GridShift); its texts in `face`.
void DrawSheetOnPage(QPainter& painter, const SheetLayout& layout, const QPointF& shift, Typeface& face);

}  // namespace slide_rule
