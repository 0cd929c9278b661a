#pragma once
// The sheet as an SVG page of the paper, for drawing programs and cutting
// machines: width and height in millimetres, user units of one device pixel,
// and three layers, "artwork" (the sheet as drawn: its pixels as rectangles,
// its texts as text), "cut" (the centre lines of the outlines the drawing
// marks as cut, closed where they close) and "fold" (the lines it marks as
// folded, dashed).

#include <string>

#include "output/sheet/SheetLayout.h"

namespace slide_rule {

class Typeface;

// The whole file, its texts in `face`. Throws FontNotFound for a character
// the face lacks, UsageError as DrawSheetBitmap.
std::string EncodeSheetSvg(const SheetLayout& layout, Typeface& face);

}  // namespace slide_rule
