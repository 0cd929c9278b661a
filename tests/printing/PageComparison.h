#pragma once
// A printed page against the raster canvas: the sheet drawn on a bitmap with
// the cells of its texts, pages rendered by the printers' raster engines
// (ghostscript, poppler) without smoothing, and the pixels where they differ.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <filesystem>
#include <string>
#include <vector>

#include "raster/Bitmap.h"

namespace slide_rule {

// The sheet drawn at `width` on a white device bitmap of width x height, and
// the text cells on it, where a page's letters may differ from the bitmap's.
struct RasterSheet {
  TBitmap bitmap;
  std::vector<QRect> cells;
};
void DrawRasterSheet(RasterSheet& sheet, int width, int height, int pixelsPerInch);

// The sheet's pixel (x, y) lies in a text cell.
bool InTextCell(const RasterSheet& sheet, int x, int y);

enum class PageRenderer { kGhostscript, kPoppler };

// The PDF's first page at `dpi`, without anti-aliasing of text or graphics.
QImage RenderPage(const std::filesystem::path& pdf, PageRenderer renderer, int dpi);

// The first page of a PostScript file, rendered by ghostscript as above at
// the resolution the file's own code sets (HWResolution; 72 dpi where it sets
// none), which the image's dots per metre record.
QImage RenderAsPrinted(const std::filesystem::path& postscript);

struct PageDifference {
  long long pixels = 0;  // differing pixels outside the text cells
  std::string firstFew;  // where, for the failure message
};

// The page against the sheet placed with its top-left corner at `origin`:
// every page pixel outside the text cells must be the sheet's pixel there, or
// white where the sheet does not reach.
PageDifference CompareOutsideCells(const QImage& page, QPoint origin, const RasterSheet& sheet);

// The smallest rectangle holding every pixel that is not white.
QRect DrawnExtent(const QImage& page);
QRect DrawnExtent(const TBitmap& bitmap);

}  // namespace slide_rule
