#include "window/DesignScaling.h"

#include <cstdint>

namespace slide_rule {
namespace {

constexpr int kDesignDotsPerInch = 96;
constexpr int kDesignFontPixels = 12;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DesignScaling::DesignScaling(int screenDotsPerInch)
    : fontPixels_(MulDiv(kDesignFontPixels, screenDotsPerInch, kDesignDotsPerInch)) {}

int DesignScaling::operator()(int designPixels) const {
  return MulDiv(designPixels, fontPixels_, kDesignFontPixels);
}

}  // namespace slide_rule
