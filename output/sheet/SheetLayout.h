#pragma once
// Where the sheet lies on a page of paper at a device resolution: every
// length in whole device pixels, so that every line of the sheet falls on
// the device's pixel grid.

#include "output/sheet/SheetPaper.h"

namespace slide_rule {

inline constexpr int kMinSheetDpi = 72;
inline constexpr int kMaxSheetDpi = 2400;

struct SheetLayout {
  Paper paper;
  int dpi = 0;
  // The page in whole pixels (each side MmToPx of the paper's).
  int pageWidth = 0;
  int pageHeight = 0;
  // The sheet: drawn at `width` pixels, SheetHeightFor(width) high, its
  // top-left corner at (left, top) of the page, centred in the area inside
  // the margins.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The largest sheet that fits inside `marginMm` on every side. Throws
// UsageError, naming the room left, when the margins leave too little for a
// sheet, or when the page has more pixels than a coordinate can hold. The
// paper's sides (at most kLongestSideMm), the margin (at most half of it) and
// the resolution (at most kMaxSheetDpi) keep every length far within range.
SheetLayout LayOutSheet(const Paper& paper, int dpi, double marginMm);

}  // namespace slide_rule
