#pragma once
// One PDF page drawn through the printer canvas. A print job's page and the
// sheet's PDF file are set up here alike: the page at the drawing's
// resolution, the drawing placed on the device grid, and the canvas.

#include <QPageLayout>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "page/PageGrid.h"
#include "page/PrinterCanvas.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace slide_rule {

class Typeface;

struct PdfPageSetup {
  QPageLayout layout;  // the paper, turned as asked, and its margins
  int dpi = 0;
  std::string title;
  std::string creator;  // none: Qt's own
  Inks inks = Inks::kColours;
};

// Where the drawing goes, given the page as the writer made it (whole
// points): its corner from the painter's origin and the whole device pixels
// it may take.
using PagePlacer = std::function<PagePlacement(const QPageLayout& written)>;

// A print job's rule: on the driver's grid inside the printable area of the
// paper, on which the spooler centres the page (see PlaceOnPaper).
PagePlacer OnDriverGrid(const PaperGrid& paper);

// A file's rule: a drawing of `size` at `corner`, moved to where the pixels
// counted from either edge of the page agree (see PdfGridShift).
PagePlacer AtCorner(const QPoint& corner, const QSize& size, int dpi);

// The whole printable area of the page as written (its margins rounded to
// whole pixels), moved as AtCorner moves a drawing: for pages that are the
// drawing's alone.
PagePlacer OnPrintableArea(int dpi);

// Qt could not make, paint or finish the page.
class PdfPageFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PdfPage {
 public:
  // Starts the page on `device`, which must be open for writing and outlive
  // the page, as must the face. Throws PdfPageFailure.
  PdfPage(QIODevice& device, const PdfPageSetup& setup, Typeface& face, const PagePlacer& place);
  ~PdfPage();
  PdfPage(const PdfPage&) = delete;
  PdfPage& operator=(const PdfPage&) = delete;

  const PagePlacement& Placement() const { return placement_; }
  // Draws at the placement's corner.
  PrinterCanvas& Canvas() { return *canvas_; }
  // Paints what the canvas gathered and ends the page. Throws PdfPageFailure.
  void Finish();

 private:
  // Declared in the order of their making, so that they end in reverse.
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  PagePlacement placement_;
  std::unique_ptr<PrinterCanvas> canvas_;
};

}  // namespace slide_rule
