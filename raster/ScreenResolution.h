#pragma once
// The screen's vertical resolution, which the font of every bitmap canvas
// assumes. The window program sets it once at start from its screen; without
// a screen it stays at 96.

namespace slide_rule {

int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int dpi);

}  // namespace slide_rule
