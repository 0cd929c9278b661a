#include "window/Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "page/DeviceImage.h"
#include "raster/Bitmap.h"

namespace slide_rule {

namespace {

// Where a control's edge, in physical pixels, cuts the window's pixel grid.
// Products of a logical position and a ratio carry rounding noise; a
// millionth of a pixel is no cut.
constexpr qreal kNoise = 1e-6;
int FirstWholePixel(qreal edge) { return static_cast<int>(std::ceil(edge - kNoise)); }
int EndOfWholePixels(qreal edge) { return static_cast<int>(std::floor(edge + kNoise)); }

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The parts not covered by the bitmap show the window's background.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TImage::~TImage() = default;

TBitmap& TImage::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

QRect TImage::DeviceArea() const {
  // The window's backing store is laid out in logical pixels times the
  // ratio, so the control's corners are where its logical ones fall there.
  const qreal ratio = devicePixelRatioF();
  const QRect logical(mapTo(window(), QPoint(0, 0)), size());
  const QPoint topLeft(FirstWholePixel(logical.left() * ratio), FirstWholePixel(logical.top() * ratio));
  const QPoint bottomRight(EndOfWholePixels((logical.left() + logical.width()) * ratio),
                           EndOfWholePixels((logical.top() + logical.height()) * ratio));
  return {topLeft, QSize(std::max(0, bottomRight.x() - topLeft.x()), std::max(0, bottomRight.y() - topLeft.y()))};
}

void TImage::paintEvent(QPaintEvent*) {
  if (!bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0) return;
  // Nothing is copied per paint.
  const QImage pixels = DeviceImage(*bitmap_);
  QPainter painter(this);
  // Undo the logical-to-device scale: the bitmap's pixels land one for one
  // on the device's pixels, from the first whole one of the control (the
  // device is the window's backing store, or a grab's pixmap). The exposed
  // region stays the painter's clip, so only that is copied.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform onPixels = QTransform::fromTranslate(FirstWholePixel(toDevice.dx()), FirstWholePixel(toDevice.dy()));
  painter.setWorldTransform(onPixels * toDevice.inverted());
  painter.drawImage(QPoint(0, 0), pixels);
}

}  // namespace slide_rule
