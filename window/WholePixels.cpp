#include "window/WholePixels.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "raster/PixelBox.h"

namespace slide_rule {
namespace {

// Where a control's edge, in physical pixels, cuts the window's pixel grid.
// Products of a logical position and a ratio carry rounding noise; a
// millionth of a pixel is no cut.
constexpr qreal kNoise = 1e-6;
int FirstWholePixel(qreal edge) { return static_cast<int>(std::ceil(edge - kNoise)); }
int EndOfWholePixels(qreal edge) { return static_cast<int>(std::floor(edge + kNoise)); }

QPoint OriginInWindow(const QWidget& control) { return control.mapTo(control.window(), QPoint(0, 0)); }

}  // namespace

QRect WholeDevicePixels(const QWidget& control) {
  // The window's backing store is laid out in logical pixels times the
  // ratio, so the control's corners are where its logical ones fall there.
  const qreal ratio = control.devicePixelRatioF();
  const QRect logical(OriginInWindow(control), control.size());
  const QPoint topLeft(FirstWholePixel(logical.left() * ratio), FirstWholePixel(logical.top() * ratio));
  const QPoint bottomRight(EndOfWholePixels((logical.left() + logical.width()) * ratio),
                           EndOfWholePixels((logical.top() + logical.height()) * ratio));
  return {topLeft, QSize(std::max(0, bottomRight.x() - topLeft.x()), std::max(0, bottomRight.y() - topLeft.y()))};
}

QPoint PicturePixelAt(const QWidget& control, QPointF logical) {
  const qreal ratio = control.devicePixelRatioF();
  const QPointF inWindow = logical + QPointF(OriginInWindow(control));
  const QPoint device(static_cast<int>(std::floor(inWindow.x() * ratio)),
                      static_cast<int>(std::floor(inWindow.y() * ratio)));
  return device - WholeDevicePixels(control).topLeft();
}

QRect LogicalRectOf(const QWidget& control, const PixelBox& box) {
  const qreal ratio = control.devicePixelRatioF();
  const QPoint origin = OriginInWindow(control);
  const QPoint first = WholeDevicePixels(control).topLeft();
  const auto logical = [ratio](std::int64_t device, int firstPixel, int controlOrigin, auto round) {
    return static_cast<int>(round((static_cast<qreal>(device) + firstPixel) / ratio)) - controlOrigin;
  };
  const auto down = [](qreal v) { return std::floor(v); };
  const auto up = [](qreal v) { return std::ceil(v); };
  const int left = logical(box.left, first.x(), origin.x(), down);
  const int top = logical(box.top, first.y(), origin.y(), down);
  const int right = logical(box.right, first.x(), origin.x(), up);
  const int bottom = logical(box.bottom, first.y(), origin.y(), up);
  return {left, top, right - left, bottom - top};
}

void PaintOnPicturePixels(QPainter& painter) {
  // Undo the logical-to-device scale, and start at the first whole pixel.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform onPixels = QTransform::fromTranslate(FirstWholePixel(toDevice.dx()), FirstWholePixel(toDevice.dy()));
  painter.setWorldTransform(onPixels * toDevice.inverted());
}

}  // namespace slide_rule
