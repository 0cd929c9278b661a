#pragma once
// A setting marked on a picture of the assembled rule: a line one pixel wide
// down the whole front where the slide's value is set over the body's, and
// one where the answer is read. The guide's pictures and the window's
// assembled view draw the same marks from here.

#include <vector>

#include "drawing/RuleSetting.h"
#include "raster/AssembledSheet.h"
#include "raster/Bitmap.h"

namespace slide_rule {

// Where the setting is made (also what a step of the folding does).
inline constexpr TColor kSettingColor = RGBColor(255, 140, 0);

struct ColumnMark {
  int column;
  TColor color;
};

// The marks of a setting, the slide at `position`: the body's value to set
// against (setting colour), then the value to read at (hairline colour).
std::vector<ColumnMark> SettingMarks(const AssembledRule& rule, const RuleSetting& setting, Extended position);

// The mark's line over the picture's whole height.
void DrawColumnMark(TBitmap& picture, ColumnMark mark);

}  // namespace slide_rule
