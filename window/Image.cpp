#include "window/Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "raster/Bitmap.h"
#include "window/DeviceImage.h"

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

void TImage::paintEvent(QPaintEvent* event) {
  if (!bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0) return;
  // Nothing is copied per paint.
  const QImage pixels = DeviceImage(*bitmap_);
  QPainter painter(this);
  const QRect exposed = event->rect() & pixels.rect();
  painter.drawImage(exposed.topLeft(), pixels, exposed);
}

}  // namespace slide_rule
