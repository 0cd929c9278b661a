/*
 * Keeps pen, font and current point in the canvas itself and hands them to the painter at each
 * drawing call, so setters alone draw nothing.
 */
#include "bench/print/PlainPainterCanvas.h"

#include <QFontMetrics>
#include <QString>

#include "fonts/SheetQFont.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr int kFreshFontPoints = 8;

}  // namespace

PlainPainterCanvas::PlainPainterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face)
    : painter_(painter), pixelsPerInch_(pixelsPerInch), face_(face) {
  SetFontHeight(MulDiv(kFreshFontPoints, pixelsPerInch, kPointsPerInch));
}

void PlainPainterCanvas::SetFontHeight(int height) {
  if (height == fontHeight_) return;
  fontHeight_ = height;
  // A height of zero or less leaves the old font in place; TextOut and TextWidth test the height
  // before using it.
  if (height > 0) font_ = SheetQFont(face_, height, painter_.device()->logicalDpiY());
}

void PlainPainterCanvas::LineTo(int x, int y) {
  // Set again each time, because TextOut leaves the painter's pen in the font colour.
  painter_.setPen(pen_);
  painter_.drawLine(current_, QPoint(x, y));
  MoveTo(x, y);
}

void PlainPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  painter_.setPen(pen_);
  painter_.setBrush(Qt::white);
  painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void PlainPainterCanvas::TextOut(int x, int y, const std::string& text) {
  const int width = TextWidth(text);
  if (fontHeight_ > 0) {
    painter_.setFont(font_);
    painter_.setPen(fontColor_);
    // drawText expects the baseline but y is the text's top: y 100 with ascent 20 draws at 120.
    painter_.drawText(QPoint(x, y + QFontMetrics(font_, painter_.device()).ascent()), QString::fromStdString(text));
  }
  MoveTo(x + width, y);
}

int PlainPainterCanvas::TextWidth(const std::string& text) {
  if (fontHeight_ <= 0) return 0;
  return QFontMetrics(font_, painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace slide_rule
