#pragma once
// The sheet taken apart for a layered vector file: its lines as pixels
// without the glyphs, its texts, and the lines to cut and to fold, all read
// from the drawing's own canvas operations: a line is cut or folded because
// the drawing says so (SetLineRole), whatever its pen.

#include <string>
#include <vector>

#include "drawing/Canvas.h"

namespace slide_rule {

class PixelCanvas;

struct SheetText {
  int x = 0;  // top-left corner of the text cell
  int y = 0;
  int cellHeight = 0;
  int width = 0;
  TColor color = clBlack;
  std::string text;
};

// The pixel centres a stroke runs through, in drawing order.
struct CentreLine {
  struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
  };
  std::vector<Point> points;
  bool closed = false;
};

struct SheetLayers {
  std::vector<SheetText> texts;
  // The lines and rectangle outlines drawn to be cut, joined where one ends
  // on another's end.
  std::vector<CentreLine> cuts;
  // The lines drawn to be folded, one per LineTo.
  std::vector<CentreLine> folds;
};

// Passes every operation on to the pixel canvas except the glyphs: a text
// only clears its cell, as the text would, and is kept as a SheetText.
class LayerCanvas : public Canvas {
 public:
  explicit LayerCanvas(PixelCanvas& raster) : raster_(raster) {}

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenStyle(TPenStyle style) override;
  void SetLineRole(TLineRole role) override;
  void SetFontHeight(int height) override;
  void SetFontColor(TColor color) override;
  int FontPixelsPerInch() const override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

  // What was drawn so far, the outlines joined.
  SheetLayers Layers() const;

 private:
  PixelCanvas& raster_;
  TLineRole role_ = TLineRole::lrArtwork;
  CentreLine::Point current_{0, 0};
  // Whether the last cut outline ends at the current point and goes on with the next LineTo.
  bool continuing_ = false;
  SheetLayers layers_;
};

}  // namespace slide_rule
