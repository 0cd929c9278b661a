#pragma once
// The assembled rule in pixels: the front of the sleeve as the sheet draws it
// and, in the window's opening, the slide's band at the slide's position. Both
// are drawn once per width by the sheet's own drawing; moving the slide only
// copies its band into the opening again.

#include <memory>

#include "drawing/AssembledRule.h"
#include "raster/Bitmap.h"
#include "raster/Surface.h"

namespace slide_rule {

class Typeface;

// The hairline that marks where the assembled rule is read.
inline constexpr TColor kHairlineColor = RGBColor(230, 0, 160);

class AssembledSheet {
 public:
  // `pixelsPerInch` is the resolution the text is drawn for.
  AssembledSheet(int pixelsPerInch, Typeface& face);
  ~AssembledSheet();

  // Draws the front and the slide's band at this width (the sheet's width in
  // pixels); the slide keeps its position in sheet units.
  void SetWidth(int width);
  // The resolution the text is drawn for from the next SetWidth on.
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  int Width() const { return width_; }

  // Moves the slide, within its travel. Returns the box of the view that
  // changed: the opening, or an empty box when the slide's pixels stay.
  PixelBox SetSlidePosition(Extended position);
  Extended SlidePosition() const { return position_; }
  int SlideShift() const { return shift_; }

  // The geometry at the current width.
  const AssembledRule& Rule() const { return *rule_; }
  // The view: the front, its top row the body's top edge, with the slide in
  // the window.
  const TBitmap& View() const { return view_; }
  // The window's opening in the view's pixels: inside its drawn outline.
  PixelBox Opening() const { return opening_; }

 private:
  void ComposeOpening();

  int pixelsPerInch_;
  Typeface& face_;
  int width_ = 0;
  Extended position_ = 0;
  int shift_ = 0;
  std::unique_ptr<AssembledRule> rule_;
  PixelBox opening_{0, 0, 0, 0};
  TBitmap view_;
  TBitmap slide_;  // the slide's rows behind the opening, the whole sheet's width
};

}  // namespace slide_rule
