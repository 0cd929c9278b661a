#pragma once
// The sheet drawn with plain QPainter calls: lines, rectangles and text go
// straight to the painter, with no pixel rules and no gathering. The
// yardstick that the printer canvas's PDF is measured against.

#include <QFont>
#include <QPainter>
#include <QPen>

#include <string>

#include "drawing/Canvas.h"

namespace slide_rule {

class Typeface;

class PlainPainterCanvas : public Canvas {
 public:
  PlainPainterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face);

  // The pen and the font are Qt's own, set as the drawing asks.
  void SetPenColor(TColor color) override { pen_.setColor(ToQColor(color)); }
  void SetPenWidth(int width) override { pen_.setWidth(width < 1 ? 1 : width); }
  void SetPenStyle(TPenStyle style) override { pen_.setStyle(style == TPenStyle::psDot ? Qt::DotLine : Qt::SolidLine); }
  void SetLineRole(TLineRole) override {}
  void SetFontHeight(int height) override;
  void SetFontColor(TColor color) override { fontColor_ = ToQColor(color); }
  int FontPixelsPerInch() const override { return pixelsPerInch_; }

  void MoveTo(int x, int y) override { current_ = QPoint(x, y); }
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

 private:
  static QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

  QPainter& painter_;
  int pixelsPerInch_;
  Typeface& face_;
  QPen pen_{Qt::black, 1};
  QFont font_;
  int fontHeight_ = 0;  // 0: no letters
  QColor fontColor_{Qt::black};
  QPoint current_;
};

}  // namespace slide_rule
