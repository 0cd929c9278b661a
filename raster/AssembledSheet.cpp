#include "raster/AssembledSheet.h"

#include <algorithm>

#include "drawing/SlideRule.h"
#include "raster/BitmapCanvas.h"
#include "raster/PixelCanvas.h"

namespace slide_rule {

AssembledSheet::AssembledSheet(int pixelsPerInch, Typeface& face)
    : pixelsPerInch_(pixelsPerInch), face_(face), rule_(std::make_unique<AssembledRule>(0)) {}

AssembledSheet::~AssembledSheet() = default;

void AssembledSheet::SetWidth(int width) {
  width_ = std::max(width, 0);
  rule_ = std::make_unique<AssembledRule>(width_);
  const AssembledRule& rule = *rule_;
  const int frontTop = rule.FrontTop();
  const PixelBox inside = PixelCanvas::RectangleInside(rule.WindowLeft(), rule.WindowTop(), rule.WindowRight(),
                                                       rule.WindowBottom(), kWindowPenWidth);
  opening_ = {inside.left, inside.top - frontTop, inside.right, inside.bottom - frontTop};

  // The sheet drawn twice, each time onto a bitmap that holds only the rows
  // wanted; the canvas passes over the rest without drawing.
  view_.Reset(width_, rule.FrontBottom() - frontTop, clWhite);
  BitmapCanvas front(view_, frontTop, pixelsPerInch_, face_);
  DrawSlideRule(front, width_, false);

  const int slideTop = static_cast<int>(inside.top) + rule.SlideDrop();
  slide_.Reset(width_, static_cast<int>(inside.bottom - inside.top), clWhite);
  BitmapCanvas slide(slide_, slideTop, pixelsPerInch_, face_);
  DrawSlideRule(slide, width_, false);

  shift_ = rule.SlideShift(position_);
  ComposeOpening();
}

PixelBox AssembledSheet::SetSlidePosition(Extended position) {
  position_ = ClampSlidePosition(position);
  const int shift = rule_->SlideShift(position_);
  if (shift == shift_) return {0, 0, 0, 0};
  shift_ = shift;
  ComposeOpening();
  return opening_;
}

// Within the opening, the slide's pixel x - shift shows at x; beyond the
// slide's ends the inside of the sleeve is blank paper.
void AssembledSheet::ComposeOpening() {
  const int left = static_cast<int>(opening_.left);
  const int top = static_cast<int>(opening_.top);
  const int right = static_cast<int>(opening_.right);
  const int bottom = static_cast<int>(opening_.bottom);
  if (left >= right || top >= bottom) return;
  const std::uint32_t white = view_.InkOf(clWhite);
  const int from = std::clamp(shift_, left, right);         // first column the slide's pixel 0 reaches
  const int to = std::clamp(width_ + shift_, left, right);  // past its last column
  view_.FillBox(left, top, from, bottom, white);
  view_.CopyBox(slide_, from - shift_, 0, from, top, to - from, bottom - top);
  view_.FillBox(std::max(to, from), top, right, bottom, white);
}

}  // namespace slide_rule
