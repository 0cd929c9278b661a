#include "window/Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "page/DeviceImage.h"
#include "raster/Bitmap.h"
#include "window/WholePixels.h"

namespace slide_rule {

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

QRect TImage::DeviceArea() const { return WholeDevicePixels(*this); }

void TImage::paintEvent(QPaintEvent*) {
  if (!bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0) return;
  // Nothing is copied per paint.
  const QImage pixels = DeviceImage(*bitmap_);
  QPainter painter(this);
  // The bitmap's pixels land one for one on the device's pixels. The exposed
  // region stays the painter's clip, so only that is copied.
  PaintOnPicturePixels(painter);
  painter.drawImage(QPoint(0, 0), pixels);
}

}  // namespace slide_rule
