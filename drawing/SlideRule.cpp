#include "drawing/SlideRule.h"

#include "drawing/LogScale.h"
#include "drawing/SheetArithmetic.h"
#include "drawing/SheetSections.h"

namespace slide_rule {

void DrawSlideRule(Canvas& canvas, int Width, bool MarkWindowOnSlide) {
  const SheetUnits units(Width);
  DrawBodyOutline(canvas, units, MarkWindowOnSlide);
  // BodyOrigin: fixed once here and shared by the index marks and the body scale.
  const LogScale body(units, LeftIndexOf(RuleScale::kBody));
  DrawIndexMarks(canvas, units, body);
  DrawScale(canvas, units, RuleScale::kBody, body);
  DrawSlide(canvas, units);
}

}  // namespace slide_rule
