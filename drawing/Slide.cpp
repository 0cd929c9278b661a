// The slide: its outline, the distance scale 600 to 6000 with its rows A and
// B, the economy scale 100 to 1000, the separator and the edition line.

#include <string>

#include "drawing/ScaleDivisions.h"
#include "drawing/SheetGeometry.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"
#include "drawing/SlideRule.h"

namespace slide_rule {
namespace {

// Row B shows the full number in gray and writes its leading digits over it in
// black, from the same left edge, so that the trailing "00" stays gray.
void TwoToneLabel(Canvas& canvas, int x, int y, const std::string& full, const std::string& lead) {
  const int left = CentredLeft(canvas, x, full);
  canvas.SetFontColor(clGray);
  canvas.TextOut(left, y, full);
  canvas.SetFontColor(clBlack);
  canvas.TextOut(left, y, lead);
}

void DrawDistanceScale(Canvas& canvas, const SheetUnits& units) {
  const LogScale distance(units, 600);
  const int foot = units.ToPx(5900);
  const int rowA = units.ToPx(5220);
  const int rowB = units.ToPx(5350);

  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  DrawTickRun(canvas, distance, kDistanceTenTicks, foot, units.ToPx(5650));
  DrawTickRun(canvas, distance, kDistanceFiftyTicks, foot, units.ToPx(5600));
  canvas.SetPenWidth(2);
  DrawTickRun(canvas, distance, kDistanceHundredTicks, foot, units.ToPx(5550));

  // The pen for the long ticks; the left index 600 itself has none.
  canvas.SetPenColor(clRed);
  canvas.SetPenWidth(3);
  const int x600 = distance.X(600);
  TwoToneLabel(canvas, x600, rowB, "600", "6");
  TextOutCentred(canvas, x600, rowA, "60");

  const int longTop = units.ToPx(5500);
  for (int v = 600; v <= 6000; v += 100) {
    if (v % 500 != 0) continue;
    const int x = distance.X(v);
    DrawVerticalLine(canvas, x, foot, longTop);
    // Above 3600 the labels thin out: 4500 and 5500 keep only their tick.
    if (v <= 3600 || (v / 500) % 2 == 0) {
      TwoToneLabel(canvas, x, rowB, std::to_string(v), std::to_string(v / 100));
      canvas.SetFontColor(clBlack);
      TextOutCentred(canvas, x, rowA, std::to_string(v / 10));
    }
  }
}

void DrawEconomyScale(Canvas& canvas, const SheetUnits& units) {
  const LogScale economy(units, 100);
  const int top = units.ToPx(4750);
  const int fineEnd = units.ToPx(4970);
  const int tenEnd = units.ToPx(5000);

  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  DrawTickRun(canvas, economy, kEconomyTwoTicks, top, fineEnd);
  DrawTickRun(canvas, economy, kEconomyFiveTicks, top, fineEnd);

  // Small labels 11 to 35 between the hundreds, in the smaller font.
  canvas.SetFontHeight(units.ToPx(80));
  const int smallRow = units.ToPx(5020);
  for (int v = kEconomyTenTicks.first; v <= kEconomyTenTicks.last; v += kEconomyTenTicks.step) {
    const int x = economy.X(v);
    DrawVerticalLine(canvas, x, top, tenEnd);
    if (v % 100 != 0 && v <= 350) TextOutCentred(canvas, x, smallRow, std::to_string(v / 10));
  }

  canvas.SetFontHeight(units.ToPx(130));
  canvas.SetPenWidth(2);
  DrawTickRun(canvas, economy, kEconomyFiftyTicks, top, tenEnd);

  canvas.SetPenColor(clRed);
  canvas.SetPenWidth(3);
  canvas.SetFontColor(clRed);
  const int redEnd = units.ToPx(5050);
  const int redRow = units.ToPx(5080);
  for (int v = kEconomyHundredTicks.first; v <= kEconomyHundredTicks.last; v += kEconomyHundredTicks.step) {
    const int x = economy.X(v);
    DrawVerticalLine(canvas, x, top, redEnd);
    TextOutCentred(canvas, x, redRow, std::to_string(v / 10));
  }
}

}  // namespace

void DrawSlide(Canvas& canvas, const SheetUnits& units) {
  // The outline, with the lower-left corner cut off; the path closes with a
  // LineTo of its own.
  canvas.SetFontColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(3);
  DrawPolyline(canvas, units,
               {{100, kSlideTopEdge},
                {100, 5600},
                {700, kSlideBottomEdge},
                {9900, kSlideBottomEdge},
                {9900, kSlideTopEdge},
                {100, kSlideTopEdge}});

  DrawDistanceScale(canvas, units);
  DrawEconomyScale(canvas, units);

  // Drawn after the red economy labels, whose cells end on this row, so it stays whole.
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  canvas.SetFontColor(clBlack);
  DrawPolyline(canvas, units, {{900, 5210}, {9600, 5210}});

  canvas.SetFontColor(clBlack);
  canvas.TextOut(
      units.ToPx(800), units.ToPx(6400),
      std::string(kProgramTitle) + " Version 1.0.0    " + std::to_string(canvas.FontPixelsPerInch()) + "dpi 仕様");
}

}  // namespace slide_rule
