#pragma once
// The sheet's canvas: the pen, brush and font state and the pixel rules that
// turn lines, rectangles and texts into boxes of device pixels and text runs
// on a Surface (a bitmap, a printer's page). Any coordinate is safe; whatever
// falls outside the surface is clipped, and far-away parts cost nothing.
//
// Lines leave out their end pixel. A pen of width w stamps a w x w square
// on every pixel of the one-pixel line, spanning w / 2 pixels to the left of
// (and above) the line's pixel and the rest to the right (and below): width 2
// covers the pixel and its left/upper neighbour, width 3 one pixel on each
// side. Ends are therefore square and reach w / 2 pixels before the start
// (the left-out end pixel's square is left out with it); joins of a path are
// filled by the square at the shared point. A dotted pen of width 1 paints 3
// pixels in the pen colour and 3 in the brush colour, the pattern starting
// afresh at each LineTo; wider dotted pens draw solid. The squares of a
// straight stretch of pixels reach the surface as one box, so that a vector
// page gets few of them; a straight dotted line's gaps are one box of the
// brush under the whole line, which its dashes then cover.
//
// Rectangle outlines are the closed path through the corners (x1, y1),
// (x2 - 1, y1), (x2 - 1, y2 - 1), (x1, y2 - 1), drawn with the pen as above,
// over the inside [x1, x2) x [y1, y2) filled with the brush.
//
// Text cells are as wide as the sum of the face's whole-pixel advances and as
// high as the font height, painted in the brush colour under the letters.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/Canvas.h"
#include "raster/Surface.h"

namespace slide_rule {

class Typeface;

class PixelCanvas : public Canvas {
 public:
  // `pixelsPerInch` is the vertical resolution the font assumes; a fresh
  // canvas's font is 8 point at it, as a cell height.
  PixelCanvas(std::unique_ptr<Surface> surface, int pixelsPerInch, Typeface& face);

  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
  // The pixels are the same whatever a line is for.
  void SetLineRole(TLineRole) override {}
  void SetFontHeight(int height) override { fontHeight_ = height; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  int FontPixelsPerInch() const override { return pixelsPerInch_; }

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

  // The pixels inside a Rectangle's outline that a pen of this width leaves
  // untouched: what shows through a window cut along that outline.
  static PixelBox RectangleInside(int x1, int y1, int x2, int y2, int penWidth);

  TColor PenColor() const { return penColor_; }
  // Widths below 1 draw as 1.
  int PenWidth() const { return penWidth_; }
  TPenStyle PenStyle() const { return penStyle_; }
  int FontHeight() const { return fontHeight_; }
  TColor FontColor() const { return fontColor_; }
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

 private:
  void DrawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  // The glyphs of a text in the current font, kept for the last text: a
  // centred text is measured, then drawn.
  std::span<const Glyph* const> GlyphsOf(const std::string& text);

  std::unique_ptr<Surface> surface_;
  int pixelsPerInch_;
  Typeface& face_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TColor brushColor_ = clWhite;
  int fontHeight_;
  TColor fontColor_ = clBlack;
  int penX_ = 0;
  int penY_ = 0;
  std::string glyphsText_;
  int glyphsHeight_ = 0;
  std::vector<const Glyph*> glyphs_;
};

}  // namespace slide_rule
