// sheet-trace: draws the sheet on the recording canvas and prints one line per
// canvas operation, in call order.

#include <iostream>

#include "RecordingCanvas.h"
#include "SheetTraceArguments.h"
#include "SlideRule.h"

int main(int argc, char** argv) {
  using namespace slide_rule;
  std::string error;
  const std::optional<SheetTraceOptions> options =
      ParseSheetTraceArguments({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "sheet-trace: " << error << '\n' << kSheetTraceUsage << '\n';
    return 2;
  }

  RecordingCanvas canvas(options->pixelsPerInch);
  DrawSlideRule(canvas, options->width, options->markWindowOnSlide);
  for (const CanvasOp& op : canvas.Ops()) std::cout << FormatCanvasOp(op) << '\n';
  return std::cout.flush() ? 0 : 1;
}
