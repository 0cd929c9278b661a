#include "page/PageGrid.h"

#include <QPageLayout>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "units/Units.h"

namespace slide_rule {
namespace {

// Where the grids counted from the two edges of a page `length` pixels long
// agree within a quarter of a pixel: midway between the grid from the near
// edge and the one from the far edge, which lies within half a pixel of it.
double MidwayGrid(double length) { return std::remainder(length, 1.0) / 2; }

double AxisShift(double pagePoints, double corner, int dpi) {
  return std::remainder(MidwayGrid(PointsToPixels(pagePoints, dpi)) - corner, 1.0);
}

// A PPD's numbers are floats: a thousandth of a pixel is their rounding,
// never a real part of a pixel.
constexpr double kHair = 1e-3;

// One axis of the paper in device pixels from its low edge (the left, or
// the bottom): the printable area, and the device's pixels, whose edges lie
// at `grid` plus whole pixels between `gridStart` and `gridEnd`.
struct PaperAxis {
  double low = 0;
  double high = 0;
  double grid = 0;
  double gridStart = 0;
  double gridEnd = 0;
};

PaperAxis AxisOf(double length, double low, double high, double dpi, double rasterStart, int rasterPixels,
                 bool hasRaster) {
  const auto pixels = [dpi](double points) { return PointsToPixels(points, dpi); };
  if (!hasRaster) return {pixels(low), pixels(high), MidwayGrid(pixels(length)), 0, pixels(length)};
  const double start = pixels(rasterStart);
  return {pixels(low), pixels(high), start, start, start + rasterPixels};
}

// The whole pixels of the printable area along an axis: the first and the
// last pixel edge within it.
std::pair<double, double> WholePixels(const PaperAxis& axis) {
  const double low = std::max(axis.low, axis.gridStart);
  const double high = std::min(axis.high, axis.gridEnd);
  const double first = axis.grid + std::ceil(low - axis.grid - kHair);
  const double last = axis.grid + std::floor(high - axis.grid + kHair);
  return {first, std::max(first, last)};
}

// The drawing's near edge on a page axis whose near edge lies at `pageEdge`
// (device pixels on the paper's axis) and that runs along the paper's axis
// (`forward`) or against it, and the pixels it has: in pixels of the drawing,
// each `block` device pixels long.
std::pair<double, int> Along(const PaperAxis& axis, double pageEdge, bool forward, int block) {
  const auto [first, last] = WholePixels(axis);
  const double nearEdge = forward ? first - pageEdge : pageEdge - last;
  return {nearEdge / block, static_cast<int>(std::lround(last - first) / block)};
}

}  // namespace

int DrawingDpi(int horizontalDpi, int verticalDpi) { return std::gcd(horizontalDpi, verticalDpi); }

QPointF GridShift(const QSizeF& pagePoints, const QPointF& corner, int dpi) {
  return {AxisShift(pagePoints.width(), corner.x(), dpi), AxisShift(pagePoints.height(), corner.y(), dpi)};
}

QPointF PdfGridShift(const QPageLayout& layout, int dpi, const QPoint& corner) {
  // Qt's PDF writer makes the page whole points and puts the painter's
  // origin at the printable area's corner rounded to whole device pixels.
  const QPoint origin = layout.mode() == QPageLayout::FullPageMode ? QPoint() : layout.paintRectPixels(dpi).topLeft();
  return GridShift(layout.fullRectPoints().size(), origin + corner, dpi);
}

PagePlacement PlaceOnPaper(const PaperGrid& grid, const QSizeF& pagePoints, bool landscape) {
  const PaperArea& paper = grid.area;
  // Each axis is worked out in the device's pixels along it, then in the
  // drawing's, each a block of those.
  const double xDpi = grid.horizontalDpi;
  const double yDpi = grid.verticalDpi;
  const int xBlock = grid.horizontalDpi / grid.Dpi();
  const int yBlock = grid.verticalDpi / grid.Dpi();
  const bool raster = grid.raster.has_value();
  const PaperGrid::Raster pixels = grid.raster.value_or(PaperGrid::Raster{});
  const PaperAxis across = AxisOf(paper.width, paper.left, paper.right, xDpi, pixels.left, pixels.width, raster);
  const PaperAxis up = AxisOf(paper.length, paper.bottom, paper.top, yDpi,
                              pixels.top - PixelsToPoints(pixels.height, yDpi), pixels.height, raster);
  // The spooler centres a page that is not the paper's size on the paper.
  if (landscape && grid.landscapeTopOnRight) {
    // The page's left edge on the paper's top, its top on the paper's right.
    const auto [x, width] = Along(up, PointsToPixels(paper.length + pagePoints.width(), yDpi) / 2, false, yBlock);
    const auto [y, height] = Along(across, PointsToPixels(paper.width + pagePoints.height(), xDpi) / 2, false, xBlock);
    return {{x, y}, width, height};
  }
  if (landscape) {
    // The page's left edge on the paper's bottom, its top on the paper's left.
    const auto [x, width] = Along(up, PointsToPixels(paper.length - pagePoints.width(), yDpi) / 2, true, yBlock);
    const auto [y, height] = Along(across, PointsToPixels(paper.width - pagePoints.height(), xDpi) / 2, true, xBlock);
    return {{x, y}, width, height};
  }
  const auto [x, width] = Along(across, PointsToPixels(paper.width - pagePoints.width(), xDpi) / 2, true, xBlock);
  const auto [y, height] = Along(up, PointsToPixels(paper.length + pagePoints.height(), yDpi) / 2, false, yBlock);
  return {{x, y}, width, height};
}

}  // namespace slide_rule
