#pragma once
// Where a drawing made of whole device pixels goes on a page measured in
// points (a PDF page), so that every printer's raster engine puts it on the
// same pixels.
//
// A page is seldom a whole number of device pixels long. A raster engine
// lays its pixels from one edge of the page (poppler from the top,
// ghostscript from the bottom; a page turned onto portrait paper brings the
// left and right edges into play), so the grids counted from opposite edges
// lie the length's fraction of a pixel apart. The drawing is set midway
// between the nearest lines of the two, at most a quarter of a pixel from
// either, which the printer canvas's inset of its boxes absorbs.

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPageLayout;

namespace slide_rule {

// How far to move a drawing whose top-left corner lies at `corner` (device
// pixels from the page's top-left corner) on a page of `pagePoints` at
// `dpi`: at most half a pixel along each axis.
QPointF GridShift(const QSizeF& pagePoints, const QPointF& corner, int dpi);

// The same for a drawing at `corner` (device pixels from the painter's
// origin) on a PDF writer's page of `layout` at `dpi`.
QPointF PdfGridShift(const QPageLayout& layout, int dpi, const QPoint& corner);

// A paper and its printable (imageable) area, in points from the paper's
// lower-left corner, portrait.
struct PaperArea {
  double width = 0;
  double length = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
};

// The finest grid that both of a device's resolutions divide into whole
// pixels (600 dpi for 600 x 1200, 720 for 1440 x 720): a drawing on it makes
// every one of its pixels a whole block of the device's. Both positive.
int DrawingDpi(int horizontalDpi, int verticalDpi);

// A print job's paper as the queue's driver sees it.
struct PaperGrid {
  PaperArea area;
  // The device's resolution across the paper (portrait) and along it.
  int horizontalDpi = 0;
  int verticalDpi = 0;
  // The raster the driver receives, for a driver that takes one: the left
  // edge of its first column, the top edge of its first row and its size in
  // device pixels. Without one, the page's raster engine may count its
  // pixels from either edge of the paper.
  struct Raster {
    double left = 0;
    double top = 0;
    int width = 0;
    int height = 0;
  };
  std::optional<Raster> raster;
  // How the spooler turns a landscape page onto the paper: its top along
  // the paper's left edge (a PPD's LandscapeOrientation Plus90), or along
  // its right edge (Minus90, also where the PPD names none).
  bool landscapeTopOnRight = false;

  // The resolution the drawing is made at (DrawingDpi).
  int Dpi() const { return DrawingDpi(horizontalDpi, verticalDpi); }
};

// Where a drawing goes on a PDF page of `pagePoints` (the PDF writer's
// size, which may be the paper's rounded) that the spooler centres on the
// paper, a landscape page turned as the paper says: `corner` is the drawing's top-left corner from the page's
// top-left corner, on an edge of the driver's pixels, and width x height the
// whole pixels of the printable area from there; both in pixels of the
// drawing's resolution (PaperGrid::Dpi), each a whole block of the driver's.
struct PagePlacement {
  QPointF corner;
  int width = 0;
  int height = 0;
};
PagePlacement PlaceOnPaper(const PaperGrid& paper, const QSizeF& pagePoints, bool landscape);

}  // namespace slide_rule
