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

class QPageLayout;

namespace slide_rule {

// How far to move a drawing whose top-left corner lies at `corner` (device
// pixels from the page's top-left corner) on a page of `pagePoints` at
// `dpi`: at most half a pixel along each axis.
QPointF GridShift(const QSizeF& pagePoints, const QPointF& corner, int dpi);

// The same for a drawing at `corner` (device pixels from the painter's
// origin) on a PDF writer's page of `layout` at `dpi`.
QPointF PdfGridShift(const QPageLayout& layout, int dpi, const QPoint& corner);

}  // namespace slide_rule
