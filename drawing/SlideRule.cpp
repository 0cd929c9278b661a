#include "drawing/SlideRule.h"

#include "drawing/LogScale.h"
#include "drawing/SheetArithmetic.h"
#include "drawing/SheetSections.h"

namespace slide_rule {

void DrawSlideRule(Canvas& canvas, int Width, bool MarkWindowOnSlide) {
  const SheetUnits units(Width);
  DrawBodyOutline(canvas, units, MarkWindowOnSlide);
  // BodyOrigin: fixed once here and shared by the index marks and the body scale.
  const LogScale body(units, 60);
  DrawIndexMarks(canvas, units, body);
  DrawBodyScale(canvas, units, body);
  DrawSlide(canvas, units);
}

}  // namespace slide_rule
