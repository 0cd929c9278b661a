#include "output/bitmap/BitmapExport.h"

#include <algorithm>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "output/bitmap/BmpWriter.h"
#include "raster/Bitmap.h"

namespace slide_rule {

void ExportSlideRuleBitmaps(const std::filesystem::path& directory, Typeface& face, int pixelsPerInch) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  // The storage of the largest file, taken once: growing it from file to file
  // would fault in a fresh, larger block for each.
  const int widest = std::max_element(kBitmapFiles.begin(), kBitmapFiles.end(), [](const auto& a, const auto& b) {
                       return a.width < b.width;
                     })->width;
  bitmap.Reserve(widest, SheetHeightFor(widest));
  // One canvas for the four drawings, as one bitmap: each drawing starts from
  // the pen and font the previous one left.
  BitmapCanvas canvas(bitmap, pixelsPerInch, face);
  for (const BitmapFile& file : kBitmapFiles) {
    // Nothing of the previous drawing is kept: every pixel starts white.
    bitmap.Reset(file.width, SheetHeightFor(file.width), clWhite);
    canvas.SetPenColor(clWhite);
    canvas.SetBrushColor(clWhite);
    DrawSlideRule(canvas, bitmap.Width(), false);
    SaveBmp(bitmap, directory / file.name);
  }
}

}  // namespace slide_rule
