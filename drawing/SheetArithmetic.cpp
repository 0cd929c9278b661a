#include "drawing/SheetArithmetic.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the sheet arithmetic needs the x87 80-bit extended format");

namespace slide_rule {

int RoundHalfEven(Extended value) {
  if (value >= kPixelLimit) return kPixelLimit;
  if (value <= -kPixelLimit) return -kPixelLimit;
  if (std::isnan(value)) return 0;
#if defined(__x86_64__) || defined(__i386__)
  // fistp and llrint both follow the current rounding mode, which the program
  // never changes from round-to-nearest-even; fistp is llrint without the call.
  long long whole;
  __asm__("fistpll %0" : "=m"(whole) : "t"(value) : "st");
  return static_cast<int>(whole);
#else
  return static_cast<int>(std::llrint(value));
#endif
}

int ClampToInt(std::int64_t pixels) {
  return static_cast<int>(
      std::clamp<std::int64_t>(pixels, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Extended Log10(Extended value) {
#if defined(__x86_64__) || defined(__i386__)
  Extended result;
  // fldlg2 pushes log10(2); fyl2x then forms st(1) * log2(st(0)) with a single rounding.
  __asm__("fldlg2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(result) : "0"(value));
  return result;
#else
  return std::log10(value);
#endif
}

namespace {

// The largest whole value a scale of the sheet is ticked at.
constexpr int kLargestTick = 6000;

// The logarithms of the whole values up to the largest tick, worked out once:
// the sheet's tick runs meet the same values on several scales and runs, and
// fyl2x is the slowest step of a redraw. Immutable once made.
const std::array<Extended, kLargestTick + 1>& WholeLogarithms() {
  static const std::array<Extended, kLargestTick + 1> table = [] {
    std::array<Extended, kLargestTick + 1> logarithms{};
    for (std::size_t value = 1; value <= kLargestTick; ++value) logarithms[value] = Log10(static_cast<Extended>(value));
    return logarithms;
  }();
  return table;
}

// Log10 of a whole value, from the table where it has one: the same result either way.
Extended WholeLog10(int value) {
  if (value >= 1 && value <= kLargestTick) return WholeLogarithms()[static_cast<std::size_t>(value)];
  return Log10(value);
}

}  // namespace

SheetUnits::SheetUnits(int width) : sheetScale_(static_cast<Extended>(width) / 10000.0L) {}

int SheetUnits::ToPx(int sheetUnits) const {
  const Extended px = sheetScale_ * static_cast<Extended>(sheetUnits);
  return RoundHalfEven(px);
}

int SheetUnits::LogPx(Extended value) const { return PxOfDecades(Log10(value)); }

int SheetUnits::LogPx(int value) const { return PxOfDecades(WholeLog10(value)); }

int SheetUnits::PxOfDecades(Extended decades) const {
  const Extended units = decades * Extended{kDecade};
  const Extended px = units * sheetScale_;
  return RoundHalfEven(px);
}

Extended SheetUnits::ValueAtLogPx(Extended pixels) const {
  return std::pow(10.0L, pixels / (Extended{kDecade} * sheetScale_));
}

int SheetUnits::ScaleOrigin(Extended v0) const {
  const Extended decades = Log10(v0);
  const Extended units = decades * Extended{kDecade};
  const Extended px = units * sheetScale_;
  const Extended left = sheetScale_ * Extended{kLeftIndexX};
  const Extended origin = px - left;
  return RoundHalfEven(origin);
}

}  // namespace slide_rule
