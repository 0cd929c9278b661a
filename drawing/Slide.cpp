// The slide: its outline, the distance scale 600 to 6000 with its rows A and
// B, the economy scale 100 to 1000, the separator and the edition line.

#include <string>

#include "drawing/SheetGeometry.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"
#include "drawing/SlideRule.h"

namespace slide_rule {

void DrawSlide(Canvas& canvas, const SheetUnits& units) {
  // The outline, with the lower-left corner cut off; the path closes with a
  // LineTo of its own.
  canvas.SetFontColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(3);
  canvas.SetLineRole(TLineRole::lrCut);
  DrawPolyline(canvas, units,
               {{100, kSlideTopEdge},
                {100, 5600},
                {700, kSlideBottomEdge},
                {9900, kSlideBottomEdge},
                {9900, kSlideTopEdge},
                {100, kSlideTopEdge}});
  canvas.SetLineRole(TLineRole::lrArtwork);

  for (const RuleScale scale : {RuleScale::kDistance, RuleScale::kEconomy}) {
    DrawScale(canvas, units, scale, LogScale(units, LeftIndexOf(scale)));
  }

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
