#include "Image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "Bitmap.h"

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
  // The device bitmap has QImage's RGB32 layout with rows of whole 32-bit
  // words, so Qt reads its pixels in place; nothing is copied per paint.
  const QImage pixels(bitmap_->ScanLine(0), bitmap_->Width(), bitmap_->Height(),
                      static_cast<qsizetype>(bitmap_->BytesPerLine()), QImage::Format_RGB32);
  QPainter painter(this);
  const QRect exposed = event->rect() & pixels.rect();
  painter.drawImage(exposed.topLeft(), pixels, exposed);
}

}  // namespace slide_rule
