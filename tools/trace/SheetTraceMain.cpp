// sheet-trace: draws the sheet on the recording canvas and prints one line per
// canvas operation, in call order; with --png, renders it into a PNG file.

#include <iostream>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "output/bitmap/PngWriter.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tools/trace/RecordingCanvas.h"
#include "tools/trace/SheetTraceArguments.h"

namespace {

using namespace slide_rule;

// The proportion of the bitmap files, on a fresh white bitmap.
void RenderPng(const SheetTraceOptions& options) {
  TBitmap bitmap;
  bitmap.SetWidth(options.width);
  bitmap.SetHeight(SheetHeightFor(options.width));
  Typeface face(SheetFont());
  BitmapCanvas canvas(bitmap, options.pixelsPerInch, face);
  DrawSlideRule(canvas, options.width, options.markWindowOnSlide);
  SavePng(bitmap, options.pngFile);
}

int Trace(const SheetTraceOptions& options) {
  RecordingCanvas canvas(options.pixelsPerInch);
  DrawSlideRule(canvas, options.width, options.markWindowOnSlide);
  for (const CanvasOp& op : canvas.Ops()) std::cout << FormatCanvasOp(op) << '\n';
  if (std::cout.flush()) return kExitSuccess;
  ReportFailure(kSheetTraceCommand.name, "standard output: write error");
  return kExitFailure;
}

int SheetTrace(const std::vector<std::string>& arguments) {
  const SheetTraceOptions options = ParseSheetTraceArguments(arguments);
  if (options.pngFile.empty()) return Trace(options);
  RenderPng(options);
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) { return RunCommand(kSheetTraceCommand, argc, argv, SheetTrace); }
