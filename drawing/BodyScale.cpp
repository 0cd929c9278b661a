// The body scale, 60 to 600, with ticks hanging down from the window's bottom
// edge, the maroon fuel row (values / 10) and the blue hour row (values read
// as minutes).

#include <string>

#include "drawing/ScaleDivisions.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"

namespace slide_rule {

void DrawBodyScale(Canvas& canvas, const SheetUnits& units, const LogScale& body) {
  const int baseline = units.ToPx(1650);
  const int longEnd = units.ToPx(2070);
  const int fuelRow = units.ToPx(1930);
  const int hourRow = units.ToPx(2100);

  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  canvas.SetFontColor(clBlue);
  for (int v = 60; v <= 600; v += 10) {
    const int x = body.X(v);
    if (v % 30 == 0) {
      DrawVerticalLine(canvas, x, baseline, longEnd);
      if (v % 60 == 0) TextOutCentred(canvas, x, hourRow, std::to_string(v / 60) + ":00");
    }
    if (v == 100 || v == 150) TextOutCentred(canvas, x, hourRow, "(" + std::to_string(v) + "km)");
  }

  // The finest division: one unit up to 150, five units beyond.
  DrawTickRun(canvas, body, kBodyUnitTicks, baseline, units.ToPx(1750));
  DrawTickRun(canvas, body, kBodyFiveTicks, baseline, units.ToPx(1800));
  canvas.SetPenWidth(2);
  DrawTickRun(canvas, body, kBodyTenTicks, baseline, units.ToPx(1850));

  canvas.SetFontColor(clMaroon);
  TextOutCentred(canvas, body.X(60), fuelRow, "6");
  canvas.SetPenColor(clRed);
  canvas.SetPenWidth(3);
  const int redEnd = units.ToPx(1900);
  for (int v = 100; v <= 600; v += 50) {
    const int x = body.X(v);
    DrawVerticalLine(canvas, x, baseline, redEnd);
    TextOutCentred(canvas, x, fuelRow, std::to_string(v / 10));
  }
}

}  // namespace slide_rule
