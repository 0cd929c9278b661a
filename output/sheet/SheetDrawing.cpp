#include "output/sheet/SheetDrawing.h"

#include "command/CommandLine.h"
#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"

namespace slide_rule {
namespace {

void PrepareBitmap(TBitmap& bitmap, const SheetLayout& layout) {
  if (static_cast<long long>(layout.width) * layout.height > kMaxSheetPixels) {
    throw UsageError("the sheet would be " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                     " pixels, too many for an image; lower --dpi");
  }
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.Reset(layout.width, layout.height, clWhite);
}

}  // namespace

void DrawSheetBitmap(TBitmap& bitmap, const SheetLayout& layout, Typeface& face) {
  PrepareBitmap(bitmap, layout);
  // The texts are set for the file's resolution, as on a printed page, and
  // the edition line names it.
  BitmapCanvas canvas(bitmap, layout.dpi, face);
  DrawSlideRule(canvas, layout.width, false);
}

SheetLayers DrawSheetLayers(PixelCanvas& raster, const SheetLayout& layout) {
  LayerCanvas canvas(raster);
  DrawSlideRule(canvas, layout.width, false);
  return canvas.Layers();
}

}  // namespace slide_rule
