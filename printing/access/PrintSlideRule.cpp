#include "printing/access/PrintSlideRule.h"

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "printing/access/NkPrinters.h"

namespace slide_rule {

void PrintSlideRule(TNkPrinter& printer) {
  const PrintAction action(printer.System());
  printer.SetOrientation(kLandscape);
  printer.ApplySettings();
  printer.BeginDoc(kProgramTitle);
  // A job left open would make every later print fail as "already printing",
  // and a half-drawn page must not reach the printer: cancel, then report.
  try {
    // The whole sheet on the page: on a page wider than the sheet's
    // proportion its height, not the width, bounds the drawing.
    const auto [width, height] = printer.PageSize();
    Canvas& canvas = printer.PrinterCanvas();
    DrawSlideRule(canvas, SheetWidthToFit(width, height), false);
    printer.EndDoc();
  } catch (...) {
    printer.AbortDoc();
    throw;
  }
}

}  // namespace slide_rule
