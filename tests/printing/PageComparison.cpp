/*
 * Draws the slide rule on a bitmap, turns printed files into images with external renderers, and
 * compares the two pixel by pixel. The same drawing code runs twice for a sheet, once for its
 * pixels and once to collect the boxes of its texts, and differences inside those boxes are
 * forgiven. Pages arrive as PNG data from a command's output and are converted to 32-bit pixels,
 * the form in which the comparison and the extent search read their rows.
 */
#include "tests/printing/PageComparison.h"

#include <QImageReader>

#include <algorithm>
#include <memory>
#include <sstream>

#include "drawing/SlideRule.h"
#include "raster/BitmapCanvas.h"
#include "raster/PixelCanvas.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

// A surface that paints nothing and keeps the cells of the texts drawn on it.
class CellRecorder final : public Surface {
 public:
  // Keeps a reference to the caller's vector, which must outlive the recorder.
  CellRecorder(int width, int height, std::vector<QRect>& cells) : width_(width), height_(height), cells_(cells) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillBox(const PixelBox&, TColor) override {}
  void DrawText(const TextRun& run) override {
    cells_.emplace_back(static_cast<int>(run.x), static_cast<int>(run.top), run.width, run.height);
  }

 private:
  int width_;
  int height_;
  std::vector<QRect>& cells_;
};

QImage FromPng(const std::string& png) {
  QImageReader::setAllocationLimit(0);  // a whole page at 600 dpi is above Qt's default limit
  const QImage image = QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
  // Gives every pixel 32 bits, which the casts of scan lines to QRgb below rely on.
  return image.convertToFormat(QImage::Format_RGB32);
}

// Ghostscript's PNG of the first page of `file`, without smoothing.
std::string GhostscriptPng(const std::string& resolution, const std::filesystem::path& file) {
  // The page goes to standard output, so -q is needed to keep messages out of the PNG data. An
  // empty `resolution` leaves the file's own setting in force.
  return CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m " + resolution +
                       " -dTextAlphaBits=1 -dGraphicsAlphaBits=1 -dFirstPage=1 -dLastPage=1 -sOutputFile=- " +
                       Quoted(file));
}

}  // namespace

void DrawRasterSheet(RasterSheet& sheet, int width, int height, int pixelsPerInch) {
  sheet.bitmap.Reset(width, height, clWhite);
  BitmapCanvas canvas(sheet.bitmap, pixelsPerInch, testing::SheetFace());
  DrawSlideRule(canvas, width, false);
  sheet.cells.clear();
  // Width, resolution and font match the first drawing, so the boxes line up with the bitmap's
  // pixels.
  PixelCanvas cells(std::make_unique<CellRecorder>(width, height, sheet.cells), pixelsPerInch, testing::SheetFace());
  DrawSlideRule(cells, width, false);
}

bool InTextCell(const RasterSheet& sheet, int x, int y) {
  return std::any_of(sheet.cells.begin(), sheet.cells.end(), [&](const QRect& cell) { return cell.contains(x, y); });
}

QImage RenderPage(const std::filesystem::path& pdf, PageRenderer renderer, int dpi) {
  const std::string resolution = std::to_string(dpi);
  if (renderer == PageRenderer::kGhostscript) return FromPng(GhostscriptPng("-r" + resolution, pdf));
  return FromPng(CommandOutput("pdftoppm -png -singlefile -aa no -aaVector no -r " + resolution + " " + Quoted(pdf)));
}

QImage RenderAsPrinted(const std::filesystem::path& postscript) { return FromPng(GhostscriptPng({}, postscript)); }

PageDifference CompareOutsideCells(const QImage& page, QPoint origin, const RasterSheet& sheet) {
  PageDifference difference;
  std::ostringstream where;
  const TBitmap& bitmap = sheet.bitmap;
  const QRect placed(origin, QSize(bitmap.Width(), bitmap.Height()));
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    const int sheetY = y - origin.y();
    const bool rowOnSheet = sheetY >= 0 && sheetY < bitmap.Height();
    // Null for rows off the sheet; it is read only where `onSheet` holds, which includes
    // `rowOnSheet`.
    const std::uint32_t* sheetRow = rowOnSheet ? bitmap.DeviceScanLine(sheetY) : nullptr;
    for (int x = 0; x < page.width(); ++x) {
      const int sheetX = x - origin.x();
      const bool onSheet = rowOnSheet && placed.contains(x, y);
      const QRgb expected = onSheet ? sheetRow[sheetX] : kWhite;
      // The page's top byte is forced to opaque before comparing. With the origin at (60, 75),
      // page pixel (59, 80) has sheetX -1 and must be white.
      if ((row[x] | 0xFF000000u) == expected) continue;
      // Searched only after a mismatch, as it walks the whole list of cells.
      if (onSheet && InTextCell(sheet, sheetX, sheetY)) continue;
      // All differences are counted, but only the first eight are described.
      if (difference.pixels++ < 8) {
        where << " (" << sheetX << "," << sheetY << ") page " << std::hex << row[x] << " sheet " << expected
              << std::dec;
      }
    }
  }
  difference.firstFew = where.str();
  return difference;
}

QRect DrawnExtent(const QImage& page) {
  QRect extent;
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      // Uniting with a null rectangle gives the other one, so the first pixel starts the extent
      // and an all-white page returns a null QRect. Pixels (3, 5) and (10, 7) give 8 x 3 from (3,
      // 5).
      if ((row[x] | 0xFF000000u) != kWhite) extent |= QRect(x, y, 1, 1);
    }
  }
  return extent;
}

QRect DrawnExtent(const TBitmap& bitmap) {
  QRect extent;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* row = bitmap.DeviceScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (row[x] != kWhite) extent |= QRect(x, y, 1, 1);
    }
  }
  return extent;
}

}  // namespace slide_rule
