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
  // The box in the window's device pixels, divided back into logical ones
  // and widened to whole logical pixels.
  const qreal ratio = control.devicePixelRatioF();
  const QPointF first(WholeDevicePixels(control).topLeft());
  const QPointF topLeft(static_cast<qreal>(box.left), static_cast<qreal>(box.top));
  const QPointF bottomRight(static_cast<qreal>(box.right), static_cast<qreal>(box.bottom));
  const QRectF logical((topLeft + first) / ratio, (bottomRight + first) / ratio);
  return logical.toAlignedRect().translated(-OriginInWindow(control));
}

void PaintOnPicturePixels(QPainter& painter) {
  // Undo the logical-to-device scale, and start at the first whole pixel.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform onPixels = QTransform::fromTranslate(FirstWholePixel(toDevice.dx()), FirstWholePixel(toDevice.dy()));
  painter.setWorldTransform(onPixels * toDevice.inverted());
}

}  // namespace slide_rule
