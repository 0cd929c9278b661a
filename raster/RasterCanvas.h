#pragma once
// The canvas of a TBitmap: lines, rectangles and text drawn pixel by pixel,
// with plain copying, no blending and no anti-aliasing. Any coordinate is
// safe; whatever falls outside the bitmap is clipped.
//
// Lines leave out their end pixel. A pen of width w stamps a w x w square
// on every pixel of the one-pixel line, spanning w / 2 pixels to the left of
// (and above) the line's pixel and the rest to the right (and below): width 2
// covers the pixel and its left/upper neighbour, width 3 one pixel on each
// side. Ends are therefore square and reach w / 2 pixels before the start
// (the left-out end pixel's square is left out with it); joins of a path are
// filled by the square at the shared point. A dotted pen of width 1 paints 3
// pixels in the pen colour and 3 in the brush colour, the pattern starting
// afresh at each LineTo; wider dotted pens draw solid.
//
// Rectangle outlines are the closed path through the corners (x1, y1),
// (x2 - 1, y1), (x2 - 1, y2 - 1), (x1, y2 - 1), drawn with the pen as above,
// over the inside [x1, x2) x [y1, y2) filled with the brush.

#include "drawing/Canvas.h"

#include <cstdint>

namespace slide_rule {

class TBitmap;

class RasterCanvas : public Canvas {
 public:
  explicit RasterCanvas(TBitmap& bitmap);

  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  // The screen's resolution, as for every bitmap canvas.
  int FontPixelsPerInch() const override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  // Moves the current point to (x + TextWidth(text), y).
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

  void SetBrushColor(TColor color) { brushColor_ = color; }
  TColor BrushColor() const { return brushColor_; }
  // Fills [x1, x2) x [y1, y2) with the brush.
  void FillRect(int x1, int y1, int x2, int y2);

  TColor PenColor() const { return penColor_; }
  // Widths below 1 draw as 1.
  int PenWidth() const { return penWidth_; }
  TPenStyle PenStyle() const { return penStyle_; }
  int FontHeight() const { return fontHeight_; }
  TColor FontColor() const { return fontColor_; }
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

 private:
  void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, std::uint32_t ink);
  // The pen's square on the pixel (x, y).
  void Stamp(std::int64_t x, std::int64_t y, std::uint32_t ink);
  void DrawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

  TBitmap& bitmap_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TColor brushColor_ = clWhite;
  int fontHeight_;
  TColor fontColor_ = clBlack;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace slide_rule
