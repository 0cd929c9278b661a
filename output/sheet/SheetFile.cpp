/*
 * Takes a sheet from its options to a file on disk and a line of text for the user. The layout is
 * settled first, and both the encoder and the closing message work from that same layout, so the
 * reported sizes are those drawn.
 */
#include "output/sheet/SheetFile.h"

#include "command/CommandLine.h"
#include "files/FileReplacement.h"
#include "output/bitmap/PngWriter.h"
#include "output/sheet/SheetDrawing.h"
#include "output/sheet/SheetPdf.h"
#include "output/sheet/SheetSvg.h"
#include "raster/Bitmap.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

// With a point in every locale (Qt sets the user's for the PDF).
std::string Millimetres(double width, double height) {
  return FormatDecimal(width, 1) + " x " + FormatDecimal(height, 1) + " mm";
}

}  // namespace

SheetLayout LayoutFor(const SheetOptions& options, const Warning& warn) {
  // The system is asked only when no paper was given, so warn goes unused otherwise.
  const Paper paper = options.paper ? PaperFrom(*options.paper) : SystemPaper(warn);
  return LayOutSheet(paper, options.dpi, options.marginMm);
}

std::vector<std::uint8_t> EncodeSheet(const SheetLayout& layout, SheetFormat format, Typeface& face) {
  switch (format) {
    case SheetFormat::Pdf: return EncodeSheetPdf(layout, face);
    case SheetFormat::Svg: {
      const std::string svg = EncodeSheetSvg(layout, face);
      return {svg.begin(), svg.end()};
    }
    case SheetFormat::Png: {
      TBitmap bitmap;
      DrawSheetBitmap(bitmap, layout, face);
      return EncodePng(bitmap, layout.dpi);
    }
  }
  return {};
}

std::string WriteSheetFile(const SheetOptions& options, const SheetLayout& layout, Typeface& face) {
  // The contents are complete in memory before ReplaceFile is called, so a sheet that cannot be
  // encoded leaves an existing file as it was.
  ReplaceFile(options.file, EncodeSheet(layout, options.format, face));
  // The paper's size comes first, then the sheet's own, turned back from pixels: 6000 pixels at
  // 600 dpi are 10 inches, 254 mm.
  return options.file + ": " + layout.paper.name + " " + Millimetres(layout.paper.widthMm, layout.paper.heightMm) +
         " landscape, " + std::to_string(layout.dpi) + " dpi, sheet " +
         Millimetres(PxToMm(layout.width, layout.dpi), PxToMm(layout.height, layout.dpi));
}

}  // namespace slide_rule
