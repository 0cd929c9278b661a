/*
 * Draws the sheet once and writes the result as an SVG of three layers. The drawing runs through a
 * pixel canvas whose surface records boxes instead of pixels, while its texts, cuts and folds are
 * collected apart. The boxes then become filled paths over the texts, and the cuts and folds
 * become hairline strokes. Everything is placed in device pixels from the page's corner, and the
 * viewBox ties those pixels to millimetres.
 */
#include "output/sheet/SheetSvg.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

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

// Four decimals at most, without trailing zeros: 12.5 gives "12.5000" and then "12.5". For 100 the
// trimming stops at the point, leaving "100.", whose point is then dropped, so zeros of the whole
// part are kept.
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

// Half a pixel is added to reach the pixel's centre: point (3, 4) on a sheet at (10, 20) starts
// the path with "M13.5 24.5".
std::string CentrePath(const CentreLine& line, int left, int top) {
  std::string d;
  for (const CentreLine::Point& p : line.points) {
    d += d.empty() ? 'M' : 'L';
    d += Number(left + p.x + 0.5) + ' ' + Number(top + p.y + 0.5);
  }
  if (line.closed) d += 'Z';
  return d;
}

using Attributes = std::vector<std::pair<const char*, std::string>>;

// The file's elements, one to a line, written by Qt's XML writer, which
// escapes every attribute's value and every text.
class SvgWriter {
 public:
  SvgWriter() : xml_(&bytes_) {
    bytes_.open(QIODevice::WriteOnly);
    xml_.writeStartDocument();
    NewLine();
  }

  void Start(const char* name, const Attributes& attributes) {
    xml_.writeStartElement(QLatin1String(name));
    Write(attributes);
    // The line break is written as character data, which ends the start tag, so the attributes
    // must all be written before it.
    NewLine();
  }
  void Element(const char* name, const Attributes& attributes) {
    xml_.writeEmptyElement(QLatin1String(name));
    Write(attributes);
    NewLine();
  }
  void Element(const char* name, const Attributes& attributes, const std::string& text) {
    xml_.writeStartElement(QLatin1String(name));
    Write(attributes);
    // No line break goes between the tag and the text, since under xml:space="preserve" it would
    // show as a space.
    xml_.writeCharacters(QString::fromStdString(text));
    xml_.writeEndElement();
    NewLine();
  }
  void End() {
    xml_.writeEndElement();
    NewLine();
  }
  // An inkscape layer; `attributes` for its elements.
  void StartLayer(const char* name, Attributes attributes) {
    // The name serves as the id too, so each layer of a file needs a name of its own.
    attributes.insert(attributes.begin(), {{"inkscape:groupmode", "layer"}, {"inkscape:label", name}, {"id", name}});
    Start("g", attributes);
  }

  // Ends the elements still open, the root last, and its line.
  std::string Finish() {
    xml_.writeEndDocument();
    return bytes_.data().toStdString();
  }

 private:
  void Write(const Attributes& attributes) {
    for (const auto& [name, value] : attributes)
      xml_.writeAttribute(QLatin1String(name), QString::fromStdString(value));
  }
  void NewLine() { xml_.writeCharacters(QStringLiteral("\n")); }

  // Declared before the writer, which keeps a pointer to it: the buffer is built first and
  // destroyed last.
  QBuffer bytes_;
  QXmlStreamWriter xml_;
};

}  // namespace

std::string EncodeSheetSvg(const SheetLayout& layout, Typeface& face) {
  auto recorder = std::make_unique<BoxRecorder>(layout.width, layout.height);
  // Taken before the recorder is moved into the canvas, which owns it from then on; `raster` must
  // therefore live until the boxes have been read.
  const BoxRecorder& boxes = *recorder;
  PixelCanvas raster(std::move(recorder), layout.dpi, face);
  // This call does the drawing, so the recorder holds its boxes only after it.
  const SheetLayers layers = DrawSheetLayers(raster, layout);
  const double pxPerMm = PixelsPerMm(layout.dpi);
  const int left = layout.left, top = layout.top;

  SvgWriter svg;
  // The viewBox uses the paper's exact size, not the rounded page, so that one unit is exactly one
  // device pixel: A4 at 300 dpi is 3507.874 units wide, not 3508.
  svg.Start("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape"},
                    {"version", "1.1"},
                    {"width", Number(layout.paper.widthMm) + "mm"},
                    {"height", Number(layout.paper.heightMm) + "mm"},
                    {"viewBox",
                     "0 0 " + Number(layout.paper.widthMm * pxPerMm) + ' ' + Number(layout.paper.heightMm * pxPerMm)}});
  svg.Element("title", {}, kProgramTitle);

  // Texts first: whatever the drawing put over a text later lies over it here too.
  svg.StartLayer("artwork", {});
  for (const SheetText& text : layers.texts) {
    // SVG places a text by its baseline, whereas a SheetText holds the top of its cell, hence the
    // baseline added to y.
    svg.Element("text",
                {{"xml:space", "preserve"},
                 {"x", std::to_string(left + text.x)},
                 {"y", std::to_string(top + text.y + face.Baseline(text.cellHeight))},
                 {"font-family", face.File().family},
                 {"font-size", Number(face.EmPixels(text.cellHeight))},
                 {"fill", Hex(text.color)}},
                text.text);
  }
  // The paths already include the sheet's offset. What shows has been settled by then, so paths of
  // different inks do not overlap and their order does not matter.
  for (const auto& [ink, d] : ShownRectangles(boxes, left, top))
    svg.Element("path", {{"fill", Hex(kVgaPalette[static_cast<std::size_t>(ink)])}, {"d", d}});
  svg.End();

  // The width is in user units, that is device pixels: 0.6 at 600 dpi.
  const Attributes hairline = {{"fill", "none"}, {"stroke-width", Number(kHairlineInches * layout.dpi)}};
  // Stroke and fill are set on the layer's group, and its paths inherit them.
  Attributes cut = hairline;
  cut.emplace_back("stroke", "#FF0000");
  svg.StartLayer("cut", cut);
  for (const CentreLine& line : layers.cuts) svg.Element("path", {{"d", CentrePath(line, left, top)}});
  svg.End();
  Attributes fold = hairline;
  fold.emplace_back("stroke", "#0000FF");
  // At 10 pixels per millimetre this gives "30 20", a dash of 3 mm and a gap of 2 mm.
  fold.emplace_back("stroke-dasharray", Number(kFoldDashMm * pxPerMm) + ' ' + Number(kFoldGapMm * pxPerMm));
  svg.StartLayer("fold", fold);
  for (const CentreLine& line : layers.folds) svg.Element("path", {{"d", CentrePath(line, left, top)}});
  svg.End();
  // The root element is still open here; Finish closes it.
  return svg.Finish();
}

}  // namespace slide_rule
