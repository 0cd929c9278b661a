#include "output/sheet/SheetFile.h"

#include <cstdio>

#include "output/bitmap/FileReplacement.h"
#include "output/bitmap/PngWriter.h"
#include "output/sheet/SheetDrawing.h"
#include "output/sheet/SheetPdf.h"
#include "output/sheet/SheetSvg.h"
#include "raster/Bitmap.h"

namespace slide_rule {
namespace {

std::string Millimetres(double width, double height) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x %.1f mm", width, height);
  return text;
}

}  // namespace

SheetLayout LayoutFor(const SheetOptions& options) {
  const Paper paper = options.paper ? PaperFrom(*options.paper) : SystemPaper();
  return LayOutSheet(paper, options.dpi, options.marginMm);
}

std::vector<std::uint8_t> EncodeSheet(const SheetLayout& layout, SheetFormat format) {
  switch (format) {
    case SheetFormat::Pdf:
      return EncodeSheetPdf(layout);
    case SheetFormat::Svg: {
      const std::string svg = EncodeSheetSvg(layout);
      return {svg.begin(), svg.end()};
    }
    case SheetFormat::Png: {
      TBitmap bitmap;
      DrawSheetBitmap(bitmap, layout);
      return EncodePng(bitmap, layout.dpi);
    }
  }
  return {};
}

std::string WriteSheetFile(const SheetOptions& options) {
  const SheetLayout layout = LayoutFor(options);
  ReplaceFile(options.file, EncodeSheet(layout, options.format));
  return options.file + ": " + layout.paper.name + " " + Millimetres(layout.paper.widthMm, layout.paper.heightMm) +
         " landscape, " + std::to_string(layout.dpi) + " dpi, sheet " +
         Millimetres(PxToMm(layout.width, layout.dpi), PxToMm(layout.height, layout.dpi));
}

}  // namespace slide_rule
