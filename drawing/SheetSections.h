#pragma once
// The four sections of the sheet, which DrawSlideRule draws in this order.
// Each sets the pen and font values it needs and inherits the others from the
// section before it.

#include "drawing/Canvas.h"
#include "drawing/LogScale.h"
#include "drawing/RuleScales.h"
#include "drawing/SheetArithmetic.h"

namespace slide_rule {

// The font height of the whole sheet, in sheet units.
inline constexpr int kSheetFontHeight = 130;

// Sets the font height of the whole sheet, then draws the body's flap, outline,
// fold lines and window, the optional outline on the slide and the six captions.
// Leaves the pen black, 1 wide, solid, drawing artwork, and the font colour blue.
void DrawBodyOutline(Canvas& canvas, const SheetUnits& units, bool MarkWindowOnSlide);

// The index triangles, the stems and the unit-conversion index with its labels.
// body is the body scale, whose origin is BodyOrigin = ScaleOrigin(60).
void DrawIndexMarks(Canvas& canvas, const SheetUnits& units, const LogScale& body);

// A scale as its description has it (RuleScales), at the columns of
// logScale, which is made for its left index. Sets every pen and font colour
// it uses; leaves the font at the sheet's height.
void DrawScale(Canvas& canvas, const SheetUnits& units, RuleScale scale, const LogScale& logScale);

// The slide: outline, distance scale, economy scale, separator and edition line.
// Leaves the pen black, 1 wide, drawing artwork, and the font black at the
// sheet's font height.
void DrawSlide(Canvas& canvas, const SheetUnits& units);

}  // namespace slide_rule
