#pragma once
// The one entry point of the sheet drawing.

#include "drawing/Canvas.h"

namespace slide_rule {

// The program's name as its user sees it: the window's title, the title of
// a printed job or a PDF, and the start of the sheet's edition line.
inline constexpr const char* kProgramTitle = "Vorodi 2000";

// Draws the whole slide-rule sheet on the canvas, scaled to Width pixels.
// The caller prepares a white area, a solid white brush and a solid pen
// (see Canvas); the drawing sets each line's role itself and leaves artwork. MarkWindowOnSlide outlines, on the slide,
// the band that the body's window shows; every caller of the program passes false.
void DrawSlideRule(Canvas& canvas, int Width, bool MarkWindowOnSlide);

}  // namespace slide_rule
