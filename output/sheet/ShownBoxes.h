#pragma once
// The artwork of a vector file from the boxes the pixel rules paint, without
// a raster of the sheet: the boxes are kept in drawing order, and what shows
// of them (later boxes over earlier ones, white clearing) is worked out band
// by band, so memory follows the number of boxes, not of pixels.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "raster/Surface.h"

namespace slide_rule {

// A surface that keeps every box it is given, clipped to its extent, in the
// colours of the 4-bit palette; texts are kept apart by the caller.
class BoxRecorder : public Surface {
 public:
  BoxRecorder(int width, int height) : width_(width), height_(height) {}

  struct Box {
    int left, top, right, bottom;
    std::uint8_t ink;  // palette index
  };

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillBox(const PixelBox& box, TColor color) override;
  // The glyphs are not part of the boxes.
  void DrawText(const TextRun&) override {}

  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  int width_;
  int height_;
  std::vector<Box> boxes_;
};

// The non-white pixels that show, as rectangles moved by (left, top): one
// SVG path per palette index ("M x y h w v h h -w z" each), equal runs on
// consecutive rows joined into one rectangle.
std::map<int, std::string> ShownRectangles(const BoxRecorder& boxes, int left, int top);

}  // namespace slide_rule
