#pragma once
// Where the pieces of the sheet meet once it is cut, folded and assembled, in
// sheet units: the parts of the body that the sleeve's front is made of, its
// window, and how the slide lies under the window. The drawing places its
// lines by these, and the assembled rule (AssembledRule) moves the slide by them.

#include "drawing/SheetArithmetic.h"

namespace slide_rule {

// The body's top edge (the flap's fold line) and the middle fold line: the
// front of the folded sleeve lies between them.
inline constexpr int kBodyTopEdge = 500;
inline constexpr int kMiddleFold = 2520;

// The flap's outer edge, and the body's bottom edge: the lower half is the
// upper half mirrored about the middle fold line, so that folded it lies
// right behind it.
inline constexpr int kFlapEdge = 10;
inline constexpr int kBodyBottomEdge = 2 * kMiddleFold - kBodyTopEdge;

// The window's corners. 801 and 1649 keep its edges clear of the index
// triangles' apexes on row 800 and the ticks starting on row 1650.
struct SheetRect {
  int left;
  int top;
  int right;
  int bottom;
};
inline constexpr SheetRect kWindow{1000, 801, 9500, 1649};
inline constexpr int kWindowPenWidth = 3;

// The slide lies this far below the body on the sheet: with its top edge
// along the body's top edge, each of its rows stands this much higher.
inline constexpr int kSlideBelowBody = 4100;
// The slide's top and bottom edges on the sheet.
inline constexpr int kSlideTopEdge = kBodyTopEdge + kSlideBelowBody;
inline constexpr int kSlideBottomEdge = 6570;

// The unit-conversion marks: 600 divided by the factors 1.609, 1.852 and
// 3.78543 (the US gallon), as extended values.
inline constexpr Extended kMileMark = 372.9024238657551274L;
inline constexpr Extended kKnotMark = 323.97408207343412528L;
inline constexpr Extended kGallonMark = 158.50246867594962791L;

}  // namespace slide_rule
