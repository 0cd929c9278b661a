#include "BitmapExport.h"

#include "Bitmap.h"
#include "BmpWriter.h"
#include "RasterCanvas.h"
#include "SlideRule.h"

namespace slide_rule {

void ExportSlideRuleBitmaps(const std::filesystem::path& directory) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  RasterCanvas& canvas = bitmap.Canvas();
  for (const BitmapFile& file : kBitmapFiles) {
    bitmap.SetWidth(file.width);
    bitmap.SetHeight(BitmapHeightFor(bitmap.Width()));
    // The resize kept the previous drawing at the top left; paint it all white.
    canvas.SetPenColor(clWhite);
    canvas.SetBrushColor(clWhite);
    canvas.Rectangle(0, 0, bitmap.Width() + 1, bitmap.Height() + 1);
    DrawSlideRule(canvas, bitmap.Width(), false);
    SaveBmp(bitmap, directory / file.name);
  }
}

}  // namespace slide_rule
