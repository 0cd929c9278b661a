#pragma once
// The pixels of many boxes of one colour as few boxes: a vector page pays
// for every box it writes, and the boxes that lines of one colour leave
// (a fan of lines, a thick slanted line's overlapping runs) often cover
// together what a handful of boxes would.

#include <span>
#include <vector>

#include "raster/PixelBox.h"

namespace slide_rule {

// Boxes that cover exactly the pixels that `boxes` cover together, none
// overlapping another: the rows are cut where any box begins or ends, in
// each band the boxes that overlap or touch are joined into one run, and a
// run that goes on unchanged into the next band grows down into it rather
// than starting a box. Empty boxes cover nothing.
std::vector<PixelBox> UnionOfBoxes(std::span<const PixelBox> boxes);

}  // namespace slide_rule
