/*
 * Keeps one process-wide number, so a new value reaches every later read.
 */
#include "raster/ScreenResolution.h"

namespace slide_rule {
namespace {
int screenPixelsPerInch = 96;
}

int ScreenPixelsPerInch() { return screenPixelsPerInch; }

void SetScreenPixelsPerInch(int dpi) { screenPixelsPerInch = dpi; }

}  // namespace slide_rule
