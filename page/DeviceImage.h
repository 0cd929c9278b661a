#pragma once
// A device bitmap seen as a QImage: the device format has QImage's RGB32
// layout with rows of whole 32-bit words, so Qt reads the pixels in place.
// The image is valid while the bitmap keeps its size.
#include <QImage>

#include "raster/Bitmap.h"

namespace slide_rule {

inline QImage DeviceImage(const TBitmap& bitmap) {
  return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), static_cast<qsizetype>(bitmap.BytesPerLine()),
                QImage::Format_RGB32);
}

}  // namespace slide_rule
