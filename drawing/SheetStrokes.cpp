#include "drawing/SheetStrokes.h"

#include <algorithm>
#include <vector>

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
  // The columns before the strokes: each column's logarithm is a table load
  // that the strokes push out of the cache; taken together, the loads overlap.
  std::vector<int> columns;
  columns.reserve(static_cast<std::size_t>(std::max(0, (run.last - run.first) / run.step + 1)));
  for (int v = run.first; v <= run.last; v += run.step) columns.push_back(scale.X(v));
  for (int x : columns) DrawVerticalLine(canvas, x, fromY, toY);
}

}  // namespace slide_rule
