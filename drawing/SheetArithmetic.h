#pragma once
// Sheet units and their exact conversion to pixels. One sheet unit is 1/10000
// of the drawing width. Every value is held in the x87 80-bit extended format
// and each operation is rounded before the next, so that half pixels fall the
// same way at every resolution.

#include <cstdint>

namespace slide_rule {

using Extended = long double;

// The largest pixel distance from the origin the sheet arithmetic gives. It
// lies far beyond any device (56 km at 9600 dpi) and leaves room for sums and
// differences of a few positions and text widths in int, so that a drawing at
// any width, however absurd, is defined.
inline constexpr int kPixelLimit = 1 << 29;

// Nearest integer, ties to even, held within +-kPixelLimit.
int RoundHalfEven(Extended value);

// A pixel position worked out in 64 bits (a position minus a text width, say), held within int.
int ClampToInt(std::int64_t pixels);

// Every logarithmic scale of the sheet has its left index at 1200 sheet units
// and the value ten times larger one decade (8100 sheet units) further right.
inline constexpr int kLeftIndexX = 1200;
inline constexpr int kDecade = 8100;

// log10(2) * log2(value) formed in one step, as the x87 unit does it.
Extended Log10(Extended value);

class SheetUnits {
 public:
  explicit SheetUnits(int width);

  // Pixels per sheet unit: Width / 10000.
  Extended SheetScale() const { return sheetScale_; }

  // A sheet-unit constant in pixels.
  int ToPx(int sheetUnits) const;
  // The logarithmic position of a value: 8100 sheet units per decade.
  int LogPx(Extended value) const;
  // The same for a whole value, as the ticks have: their logarithms are worked out once per process.
  int LogPx(int value) const;
  // The pixel origin of a scale whose left index value v0 lies at 1200 sheet units.
  int ScaleOrigin(Extended v0) const;
  // The value whose logarithmic position is this many pixels: LogPx undone, unrounded.
  Extended ValueAtLogPx(Extended pixels) const;

 private:
  int PxOfDecades(Extended decades) const;

  Extended sheetScale_;
};

}  // namespace slide_rule
