#pragma once
// Lengths in millimetres, points and inches, their device pixels at a
// resolution in dots per inch, and the one integer multiply-divide with
// rounding. Plain C++ at the bottom of the tree: every folder may use it.

#include <cmath>
#include <cstdint>

namespace slide_rule {

inline constexpr double kMmPerInch = 25.4;
// PostScript points, as PDF pages, PPDs and Qt's font sizes count them.
inline constexpr int kPointsPerInch = 72;
// The resolution a screen is taken to have where there is none to ask; the
// window's layout is designed at it.
inline constexpr int kStandardPixelsPerInch = 96;

// a * b / c rounded to the nearest integer, halves away from zero, without
// overflow in the product; c > 0 and the result within int.
constexpr int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// Points and device pixels at `dpi`, unrounded.
constexpr double PointsToPixels(double points, double dpi) { return points * dpi / kPointsPerInch; }
constexpr double PixelsToPoints(double pixels, double dpi) { return pixels * kPointsPerInch / dpi; }

constexpr double PointsToMm(double points) { return points * (kMmPerInch / kPointsPerInch); }

// Device pixels in a millimetre at `dpi`, unrounded.
constexpr double PixelsPerMm(double dpi) { return dpi / kMmPerInch; }

// Millimetres in whole device pixels at `dpi`, rounded to the nearest,
// halves away from zero; and whole pixels back in millimetres.
inline long long MmToPx(double mm, int dpi) { return std::llround(mm * dpi / kMmPerInch); }
constexpr double PxToMm(long long px, int dpi) { return static_cast<double>(px) * kMmPerInch / dpi; }

// A resolution in dots per metre, as a PNG file records it; rounded to the
// nearest.
inline long PixelsPerMetre(int dpi) { return std::lround(dpi / (kMmPerInch / 1000)); }

}  // namespace slide_rule
