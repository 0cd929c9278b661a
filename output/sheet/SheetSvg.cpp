#include "output/sheet/SheetSvg.h"

#include <cstdio>
#include <memory>

#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "output/sheet/SheetDrawing.h"
#include "output/sheet/ShownBoxes.h"
#include "raster/Palette.h"
#include "raster/PixelCanvas.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

// Hairline as laser cutters take it: a thousandth of an inch.
constexpr double kHairlineInches = 0.001;
// Dashes of a fold line, long enough for a cutter to score.
constexpr double kFoldDashMm = 3;
constexpr double kFoldGapMm = 2;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string Hex(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string CentrePath(const CentreLine& line, int left, int top) {
  std::string d;
  for (const CentreLine::Point& p : line.points) {
    d += d.empty() ? 'M' : 'L';
    d += Number(left + p.x + 0.5) + ' ' + Number(top + p.y + 0.5);
  }
  if (line.closed) d += 'Z';
  return d;
}

std::string Layer(const std::string& name, const std::string& attributes) {
  return "<g inkscape:groupmode=\"layer\" inkscape:label=\"" + name + "\" id=\"" + name + "\"" + attributes + ">\n";
}

}  // namespace

std::string EncodeSheetSvg(const SheetLayout& layout, Typeface& face) {
  auto recorder = std::make_unique<BoxRecorder>(layout.width, layout.height);
  const BoxRecorder& boxes = *recorder;
  PixelCanvas raster(std::move(recorder), layout.dpi, face);
  const SheetLayers layers = DrawSheetLayers(raster, layout);
  const double pxPerMm = PixelsPerMm(layout.dpi);
  const int left = layout.left, top = layout.top;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
      Number(layout.paper.widthMm) + "mm\" height=\"" + Number(layout.paper.heightMm) + "mm\" viewBox=\"0 0 " +
      Number(layout.paper.widthMm * pxPerMm) + ' ' + Number(layout.paper.heightMm * pxPerMm) + "\">\n";
  svg += std::string("<title>") + kProgramTitle + "</title>\n";

  // Texts first: whatever the drawing put over a text later lies over it here too.
  svg += Layer("artwork", "");
  for (const SheetText& text : layers.texts) {
    svg += "<text xml:space=\"preserve\" x=\"" + std::to_string(left + text.x) + "\" y=\"" +
           std::to_string(top + text.y + face.Baseline(text.cellHeight)) + "\" font-family=\"" + face.File().family +
           "\" font-size=\"" + Number(face.EmPixels(text.cellHeight)) + "\" fill=\"" + Hex(text.color) + "\">" +
           Escaped(text.text) + "</text>\n";
  }
  for (const auto& [ink, d] : ShownRectangles(boxes, left, top))
    svg += "<path fill=\"" + Hex(kVgaPalette[static_cast<std::size_t>(ink)]) + "\" d=\"" + d + "\"/>\n";
  svg += "</g>\n";

  const std::string hairline = " fill=\"none\" stroke-width=\"" + Number(kHairlineInches * layout.dpi) + "\"";
  svg += Layer("cut", hairline + " stroke=\"#FF0000\"");
  for (const CentreLine& line : layers.cuts) svg += "<path d=\"" + CentrePath(line, left, top) + "\"/>\n";
  svg += "</g>\n";
  svg += Layer("fold", hairline + " stroke=\"#0000FF\" stroke-dasharray=\"" + Number(kFoldDashMm * pxPerMm) + ' ' +
                           Number(kFoldGapMm * pxPerMm) + "\"");
  for (const CentreLine& line : layers.folds) svg += "<path d=\"" + CentrePath(line, left, top) + "\"/>\n";
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace slide_rule
