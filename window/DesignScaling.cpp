/*
 * Scales lengths through the font's height: at 120 dots per inch the font is 15 pixels, and a
 * length of 100 becomes 125.
 */
#include "window/DesignScaling.h"

#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr int kDesignFontPixels = 12;

}  // namespace

DesignScaling::DesignScaling(int screenDotsPerInch)
    : fontPixels_(MulDiv(kDesignFontPixels, screenDotsPerInch, kStandardPixelsPerInch)) {}

int DesignScaling::operator()(int designPixels) const { return MulDiv(designPixels, fontPixels_, kDesignFontPixels); }

}  // namespace slide_rule
