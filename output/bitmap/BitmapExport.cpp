#include "output/bitmap/BitmapExport.h"

#include "drawing/SheetProportion.h"
#include "raster/Bitmap.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/RasterCanvas.h"
#include "drawing/SlideRule.h"

namespace slide_rule {

void ExportSlideRuleBitmaps(const std::filesystem::path& directory) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  RasterCanvas& canvas = bitmap.Canvas();
  for (const BitmapFile& file : kBitmapFiles) {
    bitmap.SetWidth(file.width);
    bitmap.SetHeight(SheetHeightFor(bitmap.Width()));
    // The resize kept the previous drawing at the top left; paint it all white.
    canvas.SetPenColor(clWhite);
    canvas.SetBrushColor(clWhite);
    canvas.Rectangle(0, 0, bitmap.Width() + 1, bitmap.Height() + 1);
    DrawSlideRule(canvas, bitmap.Width(), false);
    SaveBmp(bitmap, directory / file.name);
  }
}

}  // namespace slide_rule
