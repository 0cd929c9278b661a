#pragma once
// A small device bitmap on a ground of one colour, for checking pixel rules.

#include <gtest/gtest.h>

#include <string>

#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {

class RasterFixture : public ::testing::Test {
 protected:
  static constexpr TColor kGround = clGray;

  // A fresh ground, and the brush white.
  void Make(int width, int height) {
    bitmap.Reset(width, height, kGround);
    canvas_.SetBrushColor(clWhite);
  }
  PixelCanvas& canvas() { return canvas_; }

  // The bitmap as rows of characters: '.' ground, '#' black, 'w' white, 'r' red, '?' other.
  std::string Picture() const {
    std::string picture;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const TColor c = bitmap.Pixel(x, y);
        picture += c == kGround ? '.' : c == clBlack ? '#' : c == clWhite ? 'w' : c == clRed ? 'r' : '?';
      }
      picture += '\n';
    }
    return picture;
  }

  TBitmap bitmap;
  BitmapCanvas canvas_{bitmap, kStandardPixelsPerInch, testing::SheetFace()};
};

}  // namespace slide_rule
