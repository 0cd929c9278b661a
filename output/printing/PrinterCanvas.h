#pragma once
// The sheet's canvas over a QPainter: the printer's page, or any other paint
// device whose pixels are the canvas's pixels (the painter carries no
// transformation of its own).
//
// Pixel rules as on the bitmap canvas: a pen of width w covers, across a line,
// w / 2 pixels before the line's pixel and the rest after it; lines leave out
// their end pixel; a dotted pen (width 1) paints 3 pixels in the pen colour
// and 3 in the brush colour, afresh at each LineTo; a rectangle is the closed
// path through (x1, y1), (x2 - 1, y1), (x2 - 1, y2 - 1), (x1, y2 - 1) over its
// inside filled with the brush. Horizontal and vertical lines and rectangles
// are filled as exact pixel boxes, so a vector device gets them exactly too;
// slanted lines are stroked with square ends, which matches the pixel rule as
// closely as a vector path can.
//
// Text is the sheet's Japanese face (see SheetQFont) drawn as text, so that a
// PDF page keeps it searchable; the font height is the cell height.

#include <QFont>

#include <optional>
#include <string>

#include "drawing/Canvas.h"

class QPainter;
class QString;

namespace slide_rule {

class PrinterCanvas : public Canvas {
 public:
  // `pixelsPerInch` is the vertical resolution that the font reports.
  PrinterCanvas(QPainter& painter, int pixelsPerInch);

  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
  void SetFontHeight(int height) override;
  void SetFontColor(TColor color) override { fontColor_ = color; }
  int FontPixelsPerInch() const override { return pixelsPerInch_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  // Moves the current point to (x + TextWidth(text), y).
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

  TColor BrushColor() const { return brushColor_; }
  int FontHeight() const { return fontHeight_; }
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

 private:
  void FillBox(double left, double top, double right, double bottom, TColor color);
  void DrawSegment(long long x0, long long y0, long long x1, long long y1);
  // The face at the current height; created when first needed after a change.
  const QFont& Font();
  int Advance(const QString& text);

  QPainter& painter_;
  int pixelsPerInch_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TColor brushColor_ = clWhite;
  int fontHeight_;
  TColor fontColor_ = clBlack;
  std::optional<QFont> font_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace slide_rule
