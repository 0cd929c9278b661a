#include "output/sheet/SheetDrawing.h"

#include <QPainter>

#include "drawing/SlideRule.h"
#include "output/printing/PrinterCanvas.h"
#include "raster/Bitmap.h"
#include "raster/ScreenResolution.h"

namespace slide_rule {
namespace {

void PrepareBitmap(TBitmap& bitmap, const SheetLayout& layout) {
  if (static_cast<long long>(layout.width) * layout.height > kMaxSheetPixels) {
    throw SheetUsageError("the sheet would be " + std::to_string(layout.width) + " x " +
                          std::to_string(layout.height) + " pixels, too many for an image; lower --dpi");
  }
  // The bitmap canvas's font takes the screen's resolution; a file's is its own.
  SetScreenPixelsPerInch(layout.dpi);
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.Canvas().SetBrushColor(clWhite);
  bitmap.SetWidth(layout.width);
  bitmap.SetHeight(layout.height);
}

}  // namespace

void DrawSheetBitmap(TBitmap& bitmap, const SheetLayout& layout) {
  PrepareBitmap(bitmap, layout);
  DrawSlideRule(bitmap.Canvas(), layout.width, false);
}

SheetLayers DrawSheetLayers(TBitmap& bitmap, const SheetLayout& layout) {
  PrepareBitmap(bitmap, layout);
  LayerCanvas canvas(bitmap.Canvas());
  DrawSlideRule(canvas, layout.width, false);
  return canvas.Layers();
}

void DrawSheetOnPage(QPainter& painter, const SheetLayout& layout, double rowShift) {
  painter.save();
  painter.translate(layout.left, layout.top + rowShift);
  PrinterCanvas canvas(painter, layout.dpi);
  DrawSlideRule(canvas, layout.width, false);
  painter.restore();
}

}  // namespace slide_rule
