/*
 * Draws the slide rule on a single PDF page held in memory and returns the file's bytes.
 */
#include "output/sheet/SheetPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>

#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "page/PdfPage.h"

namespace slide_rule {

std::vector<std::uint8_t> EncodeSheetPdf(const SheetLayout& layout, Typeface& face) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // Named sizes come out under their standard names (pdfinfo shows "A4").
    const QPageSize size(QSizeF(layout.paper.heightMm, layout.paper.widthMm), QPageSize::Millimeter,
                         QString::fromStdString(layout.paper.name), QPageSize::FuzzyMatch);
    // The size above is given with the short side as its width, as portrait; the landscape layout
    // turns it.
    const PdfPageSetup setup{QPageLayout(size, QPageLayout::Landscape, QMarginsF()), layout.dpi, kProgramTitle,
                             "slide-rule-sheet", Inks::kColours};
    // The page lives in the inner block, so it is finished and destroyed before the buffer is
    // read.
    PdfPage page(buffer, setup, face,
                 AtCorner(QPoint(layout.left, layout.top), QSize(layout.width, layout.height), layout.dpi));
    DrawSlideRule(page.Canvas(), layout.width, false);
    page.Finish();
  }
  const QByteArray& bytes = buffer.data();
  return {bytes.begin(), bytes.end()};
}

}  // namespace slide_rule
