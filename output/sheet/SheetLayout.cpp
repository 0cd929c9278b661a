/*
 * Turns a paper, a resolution and a margin into the sheet's place on the page, first measuring
 * page and margins in whole pixels, then fitting and centring the sheet.
 */
#include "output/sheet/SheetLayout.h"

#include <algorithm>
#include <limits>

#include "command/CommandLine.h"
#include "drawing/SheetProportion.h"
#include "units/Units.h"

namespace slide_rule {

SheetLayout LayOutSheet(const Paper& paper, int dpi, double marginMm) {
  const long long pageWidth = MmToPx(paper.widthMm, dpi);
  const long long pageHeight = MmToPx(paper.heightMm, dpi);
  const long long margin = MmToPx(marginMm, dpi);
  // Margins that together exceed the page leave 0 here, not a negative length, so they end in the
  // error below.
  const long long areaWidth = std::max(pageWidth - 2 * margin, 0LL);
  const long long areaHeight = std::max(pageHeight - 2 * margin, 0LL);
  // Testing the width is enough, as a Paper is landscape and its height is not the longer side.
  if (pageWidth > std::numeric_limits<int>::max() / 4) throw UsageError("the page is too large at this resolution");

  SheetLayout layout;
  layout.paper = paper;
  layout.dpi = dpi;
  layout.pageWidth = static_cast<int>(pageWidth);
  layout.pageHeight = static_cast<int>(pageHeight);
  layout.width = SheetWidthToFit(static_cast<int>(areaWidth), static_cast<int>(areaHeight));
  layout.height = SheetHeightFor(layout.width);
  // The smallest sheet an image can hold: two pixels wide, one high.
  if (layout.width < 2 || layout.height < 1) {
    throw UsageError("the margins leave " + FormatDecimal(PxToMm(areaWidth, dpi), 1) + " x " +
                     FormatDecimal(PxToMm(areaHeight, dpi), 1) + " mm on " + paper.name + ", too little for the sheet");
  }
  // Integer division puts an odd spare pixel on the right: a 998 pixel sheet in an area of 1001
  // gets 1 on the left and 2 on the right.
  layout.left = static_cast<int>(margin + (areaWidth - layout.width) / 2);
  layout.top = static_cast<int>(margin + (areaHeight - layout.height) / 2);
  return layout;
}

}  // namespace slide_rule
