// sheet-trace: draws the sheet on the recording canvas and prints one line per
// canvas operation, in call order; with --png, renders it into a PNG file.

#include <exception>
#include <iostream>

#include "drawing/SheetProportion.h"
#include "raster/Bitmap.h"
#include "output/bitmap/BitmapExport.h"
#include "output/bitmap/PngWriter.h"
#include "raster/BitmapCanvas.h"
#include "fonts/Typeface.h"
#include "tools/trace/RecordingCanvas.h"
#include "tools/trace/SheetTraceArguments.h"
#include "drawing/SlideRule.h"

int main(int argc, char** argv) {
  using namespace slide_rule;
  std::string error;
  const std::optional<SheetTraceOptions> options =
      ParseSheetTraceArguments({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "sheet-trace: " << error << '\n' << kSheetTraceUsage << '\n';
    return 2;
  }

  if (!options->pngFile.empty()) {
    try {
      // The proportion of the bitmap files, on a fresh white bitmap.
      TBitmap bitmap;
      bitmap.SetWidth(options->width);
      bitmap.SetHeight(SheetHeightFor(options->width));
      BitmapCanvas canvas(bitmap, options->pixelsPerInch, Typeface::Sheet());
      DrawSlideRule(canvas, options->width, options->markWindowOnSlide);
      SavePng(bitmap, options->pngFile);
    } catch (const std::exception& failure) {
      std::cerr << "sheet-trace: " << failure.what() << '\n';
      return 1;
    }
    return 0;
  }

  RecordingCanvas canvas(options->pixelsPerInch);
  DrawSlideRule(canvas, options->width, options->markWindowOnSlide);
  for (const CanvasOp& op : canvas.Ops()) std::cout << FormatCanvasOp(op) << '\n';
  return std::cout.flush() ? 0 : 1;
}
