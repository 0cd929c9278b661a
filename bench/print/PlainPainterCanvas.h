#pragma once
// The sheet drawn with plain QPainter calls: lines, rectangles and text go
// straight to the painter, with no pixel rules and no gathering. The
// yardstick that the printer canvas's PDF is measured against.

#include <QPainter>

#include <optional>
#include <string>

#include "drawing/Canvas.h"

namespace slide_rule {

class Typeface;

class PlainPainterCanvas : public Canvas {
 public:
  PlainPainterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face);

  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
  void SetLineRole(TLineRole) override {}
  void SetFontHeight(int height) override { fontHeight_ = height; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  int FontPixelsPerInch() const override { return pixelsPerInch_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

 private:
  QPen Pen() const;
  // The face at the current height, made again only when the height changes.
  const QFont& Font();

  QPainter& painter_;
  int pixelsPerInch_;
  Typeface& face_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  int fontHeight_;
  TColor fontColor_ = clBlack;
  int penX_ = 0;
  int penY_ = 0;
  std::optional<QFont> font_;
  int fontHeightOfFont_ = 0;
};

}  // namespace slide_rule
