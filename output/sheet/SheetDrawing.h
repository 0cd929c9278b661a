#pragma once
// Every drawing of a sheet file goes through here: the sheet on a bitmap
// (PNG) and taken apart into layers (SVG); the PDF page is a printer
// page (SheetPdf).

#include "output/sheet/SheetLayers.h"
#include "output/sheet/SheetLayout.h"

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

}  // namespace slide_rule
