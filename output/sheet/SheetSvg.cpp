#include "output/sheet/SheetSvg.h"

#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "drawing/SlideRule.h"
#include "fonts/FontLocator.h"
#include "fonts/Typeface.h"
#include "output/sheet/SheetDrawing.h"
#include "raster/Bitmap.h"
#include "raster/Palette.h"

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

// The non-white pixels as rectangles, one path per colour: equal runs on
// consecutive rows make one rectangle.
class RunCollector {
 public:
  RunCollector(int left, int top) : left_(left), top_(top) {}

  void Row(int y, std::vector<std::array<int, 3>> runs) {
    std::vector<Open> next;
    std::size_t o = 0;
    for (const auto& run : runs) {
      while (o < open_.size() && open_[o].x0 < run[0]) Close(open_[o++], y);
      if (o < open_.size() && open_[o].x0 == run[0] && open_[o].x1 == run[1] && open_[o].ink == run[2]) {
        next.push_back(open_[o++]);
      } else {
        if (o < open_.size() && open_[o].x0 == run[0]) Close(open_[o++], y);
        next.push_back({run[0], run[1], run[2], y});
      }
    }
    while (o < open_.size()) Close(open_[o++], y);
    open_ = std::move(next);
  }

  void Finish(int y) {
    for (const Open& rect : open_) Close(rect, y);
    open_.clear();
  }

  const std::map<int, std::string>& Paths() const { return paths_; }

 private:
  struct Open {
    int x0, x1, ink, top;
  };
  void Close(const Open& rect, int bottom) {
    std::string& d = paths_[rect.ink];
    d += 'M' + std::to_string(left_ + rect.x0) + ' ' + std::to_string(top_ + rect.top) + 'h' +
         std::to_string(rect.x1 - rect.x0) + 'v' + std::to_string(bottom - rect.top) + 'h' +
         std::to_string(rect.x0 - rect.x1) + 'z';
  }

  int left_, top_;
  std::vector<Open> open_;
  std::map<int, std::string> paths_;
};

std::map<int, std::string> PixelRectangles(const TBitmap& bitmap, int left, int top) {
  const int white = static_cast<int>(bitmap.InkOf(clWhite));
  RunCollector collector(left, top);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    std::vector<std::array<int, 3>> runs;
    for (int x = 0; x < bitmap.Width();) {
      const int ink = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
      const int start = x;
      while (++x < bitmap.Width() && ((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4) == ink) {
      }
      if (ink != white) runs.push_back({start, x, ink});
    }
    collector.Row(y, std::move(runs));
  }
  collector.Finish(bitmap.Height());
  return collector.Paths();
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

std::string EncodeSheetSvg(const SheetLayout& layout) {
  TBitmap bitmap;
  const SheetLayers layers = DrawSheetLayers(bitmap, layout);
  Typeface& face = Typeface::Sheet();
  const double pxPerMm = layout.dpi / 25.4;
  const int left = layout.left, top = layout.top;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
         Number(layout.paper.widthMm) + "mm\" height=\"" + Number(layout.paper.heightMm) + "mm\" viewBox=\"0 0 " +
         Number(layout.paper.widthMm * pxPerMm) + ' ' + Number(layout.paper.heightMm * pxPerMm) + "\">\n";
  svg += std::string("<title>") + kProgramTitle + "</title>\n";

  // Texts first: whatever the drawing put over a text later lies over it here too.
  svg += Layer("artwork", "");
  for (const SheetText& text : layers.texts) {
    svg += "<text xml:space=\"preserve\" x=\"" + std::to_string(left + text.x) + "\" y=\"" +
           std::to_string(top + text.y + face.Baseline(text.cellHeight)) + "\" font-family=\"" +
           SheetFont().family + "\" font-size=\"" + Number(face.EmPixels(text.cellHeight)) + "\" fill=\"" +
           Hex(text.color) + "\">" + Escaped(text.text) + "</text>\n";
  }
  for (const auto& [ink, d] : PixelRectangles(bitmap, left, top))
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
