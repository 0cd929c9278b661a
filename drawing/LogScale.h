#pragma once
// A logarithmic scale of the sheet: 8100 sheet units per decade, its left
// index value at 1200 sheet units.

#include "drawing/SheetArithmetic.h"

namespace slide_rule {

class LogScale {
 public:
  // The origin is taken once, when the scale begins; every position on the
  // scale is measured from it.
  LogScale(const SheetUnits& units, Extended leftIndex) : units_(units), origin_(units.ScaleOrigin(leftIndex)) {}

  int Origin() const { return origin_; }

  // Pixel column of a value: two separately rounded positions subtracted, not
  // the rounding of their difference.
  int X(Extended value) const { return units_.LogPx(value) - origin_; }
  // The same for a whole value, a tick's, by the faster road.
  int X(int value) const { return units_.LogPx(value) - origin_; }

  // The value under a pixel column: X undone, unrounded.
  Extended ValueAt(Extended column) const { return units_.ValueAtLogPx(column + origin_); }

 private:
  const SheetUnits& units_;
  int origin_;
};

}  // namespace slide_rule
