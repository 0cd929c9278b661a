#include "output/printing/PrinterCanvas.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fonts/SheetQFont.h"
#include "fonts/Typeface.h"

namespace slide_rule {
namespace {

constexpr int kDash = 3;  // pixels on, then pixels off, of a dotted pen

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

int Saturate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

// A fresh canvas's font is 8 point at the device's resolution, as a cell height.
PrinterCanvas::PrinterCanvas(QPainter& painter, int pixelsPerInch)
    : painter_(painter), pixelsPerInch_(pixelsPerInch), fontHeight_((8 * pixelsPerInch + 36) / 72) {}

void PrinterCanvas::SetFontHeight(int height) {
  if (height != fontHeight_) font_.reset();
  fontHeight_ = height;
}

const QFont& PrinterCanvas::Font() {
  if (!font_) font_ = SheetQFont(fontHeight_, painter_.device()->logicalDpiY());
  return *font_;
}

void PrinterCanvas::FillBox(double left, double top, double right, double bottom, TColor color) {
  // Clamping to just outside the device keeps the box's visible part unchanged
  // and the numbers small for the paint engine.
  const QPaintDevice* device = painter_.device();
  auto clampX = [&](double v) { return std::clamp(v, -1.0, device->width() + 1.0); };
  auto clampY = [&](double v) { return std::clamp(v, -1.0, device->height() + 1.0); };
  left = clampX(left);
  right = clampX(right);
  top = clampY(top);
  bottom = clampY(bottom);
  if (right <= left || bottom <= top) return;
  painter_.fillRect(QRectF(left, top, right - left, bottom - top), ToQColor(color));
}

void PrinterCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void PrinterCanvas::LineTo(int x, int y) {
  DrawSegment(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

void PrinterCanvas::DrawSegment(long long x0, long long y0, long long x1, long long y1) {
  const long long dx = x1 - x0;
  const long long dy = y1 - y0;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));  // pixels drawn, the end one left out
  if (n == 0) return;
  const int width = std::max(penWidth_, 1);
  const long long before = width / 2;
  const long long after = width - 1 - before;
  const bool dotted = penStyle_ == TPenStyle::psDot && width == 1;

  if (dx == 0 || dy == 0) {
    const bool xMajor = dy == 0;
    const long long a0 = xMajor ? x0 : y0;
    const long long b0 = xMajor ? y0 : x0;
    const long long step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // The box of pixels a..a + count along the line, with the pen's width across it.
    auto box = [&](long long from, long long count, TColor color) {
      const long long aFirst = a0 + step * from;
      const long long aLast = a0 + step * (from + count - 1);
      const double lo = static_cast<double>(std::min(aFirst, aLast) - before);
      const double hi = static_cast<double>(std::max(aFirst, aLast) + after + 1);
      const double across = static_cast<double>(b0 - before);
      if (xMajor) FillBox(lo, across, hi, across + width, color);
      else FillBox(across, lo, across + width, hi, color);
    };
    if (!dotted) {
      box(0, n, penColor_);
      return;
    }
    box(0, n, brushColor_);
    for (long long i = 0; i < n; i += 2 * kDash) box(i, std::min<long long>(kDash, n - i), penColor_);
    return;
  }

  // Slanted: the pen's centre runs from the first pixel to the last one drawn.
  const double centre = -static_cast<double>(before) + width / 2.0;
  const QPointF first(static_cast<double>(x0) + centre, static_cast<double>(y0) + centre);
  if (n == 1) {
    FillBox(first.x() - width / 2.0, first.y() - width / 2.0, first.x() + width / 2.0, first.y() + width / 2.0,
            penColor_);
    return;
  }
  const double share = static_cast<double>(n - 1) / static_cast<double>(n);
  const QPointF last = first + QPointF(static_cast<double>(dx) * share, static_cast<double>(dy) * share);
  painter_.setBrush(Qt::NoBrush);
  if (dotted) {
    painter_.setPen(QPen(ToQColor(brushColor_), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.drawLine(first, last);
    // Square ends add half a pixel to each dash: 2 + 1 on, 4 - 1 off.
    QPen dots(ToQColor(penColor_), width, Qt::CustomDashLine, Qt::SquareCap, Qt::MiterJoin);
    dots.setDashPattern({kDash - 1.0, kDash + 1.0});
    painter_.setPen(dots);
  } else {
    painter_.setPen(QPen(ToQColor(penColor_), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  }
  painter_.drawLine(first, last);
}

void PrinterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const long long left = std::min(x1, x2);
  const long long right = std::max(x1, x2);
  const long long top = std::min(y1, y2);
  const long long bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  FillBox(static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
          static_cast<double>(bottom), brushColor_);
  DrawSegment(left, top, right - 1, top);
  DrawSegment(right - 1, top, right - 1, bottom - 1);
  DrawSegment(right - 1, bottom - 1, left, bottom - 1);
  DrawSegment(left, bottom - 1, left, top);
  // The path of a 1 x 1 rectangle has no length; its one pixel is still outline.
  if (right - left == 1 && bottom - top == 1) {
    const int width = std::max(penWidth_, 1);
    const double from = static_cast<double>(-(width / 2));
    FillBox(static_cast<double>(left) + from, static_cast<double>(top) + from,
            static_cast<double>(left) + from + width, static_cast<double>(top) + from + width, penColor_);
  }
}

int PrinterCanvas::Advance(const QString& text) {
  return Saturate(std::llround(QFontMetricsF(Font(), painter_.device()).horizontalAdvance(text)));
}

int PrinterCanvas::TextWidth(const std::string& text) {
  if (fontHeight_ <= 0) return 0;
  return Advance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PrinterCanvas::TextOut(int x, int y, const std::string& text) {
  int width = 0;
  if (fontHeight_ > 0) {
    const QString characters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    width = Advance(characters);
    FillBox(x, y, static_cast<double>(x) + width, static_cast<double>(y) + fontHeight_, brushColor_);
    painter_.setFont(Font());
    painter_.setPen(ToQColor(fontColor_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawText(QPointF(x, static_cast<double>(y) + Typeface::Sheet().Baseline(fontHeight_)), characters);
  }
  penX_ = Saturate(static_cast<long long>(x) + width);
  penY_ = y;
}

}  // namespace slide_rule
