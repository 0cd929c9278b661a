#include "output/sheet/SheetPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

#include "drawing/SlideRule.h"
#include "output/printing/PageGrid.h"
#include "output/sheet/SheetDrawing.h"

namespace slide_rule {

std::vector<std::uint8_t> EncodeSheetPdf(const SheetLayout& layout, Typeface& face) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(layout.dpi);
    writer.setTitle(QString::fromUtf8(kProgramTitle));
    writer.setCreator(QStringLiteral("slide-rule-sheet"));
    // Named sizes come out under their standard names (pdfinfo shows "A4").
    const QPageSize size(QSizeF(layout.paper.heightMm, layout.paper.widthMm), QPageSize::Millimeter,
                         QString::fromStdString(layout.paper.name), QPageSize::FuzzyMatch);
    if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF())))
      throw std::runtime_error("Qt cannot make a page of " + layout.paper.name);
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("Qt cannot paint a PDF page");
    // A PDF page is whole points, rarely whole device pixels: the sheet is
    // set where the pixels counted from either edge of the page agree.
    const QPoint corner(layout.left, layout.top);
    DrawSheetOnPage(painter, layout, PdfGridShift(writer.pageLayout(), layout.dpi, corner), face);
    if (!painter.end()) throw std::runtime_error("Qt cannot finish the PDF page");
  }
  const QByteArray& bytes = buffer.data();
  return {bytes.begin(), bytes.end()};
}

}  // namespace slide_rule
