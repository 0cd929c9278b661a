#include "output/printing/PageGrid.h"

#include <QPageLayout>
#include <QRect>

#include <cmath>

namespace slide_rule {
namespace {

double AxisShift(double pagePoints, double corner, int dpi) {
  const double length = pagePoints * dpi / 72;
  // The grid from the far edge lies this far from the one from the near
  // edge, within half a pixel either way.
  const double apart = std::remainder(length, 1.0);
  return std::remainder(apart / 2 - corner, 1.0);
}

}  // namespace

QPointF GridShift(const QSizeF& pagePoints, const QPointF& corner, int dpi) {
  return {AxisShift(pagePoints.width(), corner.x(), dpi), AxisShift(pagePoints.height(), corner.y(), dpi)};
}

QPointF PdfGridShift(const QPageLayout& layout, int dpi, const QPoint& corner) {
  // Qt's PDF writer makes the page whole points and puts the painter's
  // origin at the printable area's corner rounded to whole device pixels.
  const QPoint origin =
      layout.mode() == QPageLayout::FullPageMode ? QPoint() : layout.paintRectPixels(dpi).topLeft();
  return GridShift(layout.fullRectPoints().size(), origin + corner, dpi);
}

}  // namespace slide_rule
