#include "drawing/SheetStrokes.h"

namespace slide_rule {

void DrawPolyline(Canvas& canvas, const SheetUnits& units, std::initializer_list<SheetPoint> points) {
  bool first = true;
  for (const SheetPoint& p : points) {
    const int x = units.ToPx(p.x);
    const int y = units.ToPx(p.y);
    if (first) {
      canvas.MoveTo(x, y);
      first = false;
    } else {
      canvas.LineTo(x, y);
    }
  }
}

void DrawVerticalLine(Canvas& canvas, int x, int fromY, int toY) {
  canvas.MoveTo(x, fromY);
  canvas.LineTo(x, toY);
}

int CentredLeft(Canvas& canvas, int x, const std::string& text) {
  return ClampToInt(std::int64_t{x} - canvas.TextWidth(text) / 2);
}

void TextOutCentred(Canvas& canvas, int x, int y, const std::string& text) {
  canvas.TextOut(CentredLeft(canvas, x, text), y, text);
}

void DrawTickRun(Canvas& canvas, const LogScale& scale, const TickRun& run, int fromY, int toY) {
  for (int v = run.first; v <= run.last; v += run.step) DrawVerticalLine(canvas, scale.X(v), fromY, toY);
}

}  // namespace slide_rule
