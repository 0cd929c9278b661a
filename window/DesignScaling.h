#pragma once
// The window is designed at 96 dots per inch with a font 12 pixels high. On
// a screen of another resolution the font's height scales with the
// resolution, and every position and size with the resulting font height.

namespace slide_rule {

class DesignScaling {
 public:
  explicit DesignScaling(int screenDotsPerInch);

  // The window font's height in pixels on this screen.
  int FontPixels() const { return fontPixels_; }
  // A design length in pixels on this screen.
  int operator()(int designPixels) const;

 private:
  int fontPixels_;
};

}  // namespace slide_rule
