// slide-rule-icon SIZE FILE: the program's icon, the whole sheet drawn by the
// raster canvas at four times the size, smoothly reduced and centred on a
// transparent square of SIZE pixels, written as a PNG file. Run by the build.

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "output/bitmap/BitmapExport.h"
#include "page/DeviceImage.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"

namespace {

constexpr int kOversampling = 4;

QImage SheetIcon(int size, slide_rule::Typeface& face) {
  using namespace slide_rule;
  const int width = size * kOversampling;
  TBitmap bitmap;
  bitmap.SetWidth(width);
  bitmap.SetHeight(SheetHeightFor(width));
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, face);
  DrawSlideRule(canvas, width, false);
  const QImage reduced = DeviceImage(bitmap).scaledToWidth(size, Qt::SmoothTransformation);

  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.drawImage(0, (size - reduced.height()) / 2, reduced);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 16) {
    std::cerr << "usage: slide-rule-icon SIZE FILE   (SIZE at least 16)\n";
    return 2;
  }
  try {
    slide_rule::Typeface face(slide_rule::SheetFont());
    if (!SheetIcon(std::atoi(argv[1]), face).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::cerr << "slide-rule-icon: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const std::exception& failure) {
    std::cerr << "slide-rule-icon: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
