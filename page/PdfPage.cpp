/*
 * Opens a PDF writer, a painter on it and the printer canvas on that painter, with a placer
 * function deciding where the drawing lies. The placer runs only once the writer has taken its
 * layout, so it measures the page as written, not as asked for. Drawing then goes through the
 * canvas until Finish paints the gathered boxes and closes the page.
 */
#include "page/PdfPage.h"

#include <QPainter>
#include <QPdfWriter>

namespace slide_rule {

PagePlacer OnDriverGrid(const PaperGrid& paper) {
  return [paper](const QPageLayout& written) {
    // The PDF writer makes the page whole points, which the spooler centres
    // on the paper.
    return PlaceOnPaper(paper, written.fullRectPoints().size().toSizeF(),
                        written.orientation() == QPageLayout::Landscape);
  };
}

PagePlacer AtCorner(const QPoint& corner, const QSize& size, int dpi) {
  return [corner, size, dpi](const QPageLayout& written) {
    return PagePlacement{QPointF(corner) + PdfGridShift(written, dpi, corner), size.width(), size.height()};
  };
}

PagePlacer OnPrintableArea(int dpi) {
  return [dpi](const QPageLayout& written) {
    return AtCorner(QPoint(), written.paintRectPixels(dpi).size(), dpi)(written);
  };
}

PdfPage::PdfPage(QIODevice& device, const PdfPageSetup& setup, Typeface& face, const PagePlacer& place)
    : writer_(std::make_unique<QPdfWriter>(&device)), painter_(std::make_unique<QPainter>()) {
  writer_->setResolution(setup.dpi);
  writer_->setTitle(QString::fromStdString(setup.title));
  if (!setup.creator.empty()) writer_->setCreator(QString::fromStdString(setup.creator));
  if (!writer_->setPageLayout(setup.layout))
    throw PdfPageFailure("Qt cannot make a page of " + setup.layout.pageSize().name().toStdString());
  if (!painter_->begin(writer_.get())) throw PdfPageFailure("Qt cannot paint a PDF page");
  placement_ = place(writer_->pageLayout());
  // Shifts the painter, not the boxes: the canvas counts whole pixels from 0, 0 and its page
  // multiplies this fractional shift in when it paints.
  painter_->translate(placement_.corner);
  canvas_ = std::make_unique<PrinterCanvas>(*painter_, setup.dpi, face, setup.inks);
}

PdfPage::~PdfPage() = default;

void PdfPage::Finish() {
  // Has to come before the painter ends: the canvas's destructor skips an inactive painter, so
  // boxes still gathered would be lost.
  canvas_->Flush();
  if (!painter_->end()) throw PdfPageFailure("Qt cannot finish the PDF page");
}

}  // namespace slide_rule
