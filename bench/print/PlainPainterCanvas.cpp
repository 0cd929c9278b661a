#include "bench/print/PlainPainterCanvas.h"

#include <QFontMetrics>
#include <QString>

#include "fonts/SheetQFont.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr int kFreshFontPoints = 8;

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

}  // namespace

PlainPainterCanvas::PlainPainterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face)
    : painter_(painter),
      pixelsPerInch_(pixelsPerInch),
      face_(face),
      fontHeight_(MulDiv(kFreshFontPoints, pixelsPerInch, kPointsPerInch)) {}

QPen PlainPainterCanvas::Pen() const {
  QPen pen(ToQColor(penColor_), penWidth_ < 1 ? 1 : penWidth_);
  pen.setStyle(penStyle_ == TPenStyle::psDot ? Qt::DotLine : Qt::SolidLine);
  return pen;
}

const QFont& PlainPainterCanvas::Font() {
  if (!font_ || fontHeightOfFont_ != fontHeight_) {
    font_ = SheetQFont(face_, fontHeight_, painter_.device()->logicalDpiY());
    fontHeightOfFont_ = fontHeight_;
  }
  return *font_;
}

void PlainPainterCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void PlainPainterCanvas::LineTo(int x, int y) {
  painter_.setPen(Pen());
  painter_.drawLine(penX_, penY_, x, y);
  MoveTo(x, y);
}

void PlainPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  painter_.setPen(Pen());
  painter_.setBrush(Qt::white);
  painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void PlainPainterCanvas::TextOut(int x, int y, const std::string& text) {
  if (fontHeight_ > 0) {
    painter_.setFont(Font());
    painter_.setPen(ToQColor(fontColor_));
    painter_.drawText(QPoint(x, y + QFontMetrics(painter_.font()).ascent()), QString::fromStdString(text));
  }
  MoveTo(x + TextWidth(text), y);
}

int PlainPainterCanvas::TextWidth(const std::string& text) {
  if (fontHeight_ <= 0) return 0;
  return QFontMetrics(Font(), painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace slide_rule
