/*
 * Passes drawing calls on to a raster canvas while recording cut outlines, fold lines and texts as
 * geometry. The line role in force decides whether a segment is recorded and where, and
 * consecutive cut segments grow one outline until something breaks the run. Layers() then joins
 * the recorded outlines into closed ones where their ends meet.
 */
#include "output/sheet/SheetLayers.h"

#include <algorithm>

#include "raster/PixelCanvas.h"

namespace slide_rule {
namespace {

// Joins outlines that meet end to end (turning one round where needed), as
// the body's flap and its outline, drawn as two paths, make one closed cut.
bool JoinOnce(std::vector<CentreLine>& lines) {
  // Makes one join at most and returns, because the erase shifts the indices; the caller repeats
  // until false. Closed outlines have no free end and are skipped.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (i == j || lines[i].closed || lines[j].closed) continue;
      auto a = lines[i].points;
      auto b = lines[j].points;
      // Each case turns or swaps the copies until a ends where b starts; here they already do.
      if (a.back() == b.front()) {
      } else if (a.back() == b.back()) {
        std::reverse(b.begin(), b.end());
      } else if (a.front() == b.front()) {
        std::reverse(a.begin(), a.end());
      } else if (a.front() == b.back()) {
        std::swap(a, b);
      } else {
        continue;
      }
      // The shared point is kept once: (0,0) (5,0) and (5,0) (5,5) give three points, not four.
      a.insert(a.end(), b.begin() + 1, b.end());
      lines[i].points = std::move(a);
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
      return true;
    }
  }
  return false;
}

void CloseWhereClosed(CentreLine& line) {
  // A closed outline does not repeat its first point; the flag stands for the last side.
  if (line.closed || line.points.size() < 3 || line.points.front() != line.points.back()) return;
  line.points.pop_back();
  line.closed = true;
}

}  // namespace

void LayerCanvas::SetPenColor(TColor color) { raster_.SetPenColor(color); }

void LayerCanvas::SetPenWidth(int width) { raster_.SetPenWidth(width); }

void LayerCanvas::SetPenStyle(TPenStyle style) { raster_.SetPenStyle(style); }

// A role set ends the outline being followed; a change of pen does not.
void LayerCanvas::SetLineRole(TLineRole role) {
  continuing_ = false;
  role_ = role;
  raster_.SetLineRole(role);
}

void LayerCanvas::SetFontHeight(int height) { raster_.SetFontHeight(height); }

void LayerCanvas::SetFontColor(TColor color) { raster_.SetFontColor(color); }

int LayerCanvas::FontPixelsPerInch() const { return raster_.FontPixelsPerInch(); }

int LayerCanvas::TextWidth(const std::string& text) { return raster_.TextWidth(text); }

void LayerCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
  continuing_ = false;
  raster_.MoveTo(x, y);
}

void LayerCanvas::LineTo(int x, int y) {
  const CentreLine::Point to{x, y};
  raster_.LineTo(x, y);
  if (role_ == TLineRole::lrCut) {
    // A new outline starts from the current point, so that must be kept up to date under every
    // role, as the last line here does.
    if (!continuing_) layers_.cuts.push_back({{current_}});
    layers_.cuts.back().points.push_back(to);
    continuing_ = true;
  } else if (role_ == TLineRole::lrFold) {
    layers_.folds.push_back({{current_, to}});
  }
  current_ = to;
}

void LayerCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  raster_.Rectangle(x1, y1, x2, y2);
  continuing_ = false;
  if (role_ != TLineRole::lrCut || x1 == x2 || y1 == y2) return;
  // The right and bottom edges are exclusive: a rectangle from (0,0) to (10,5) is cut through
  // (0,0) and (9,4). Corners may come in either order.
  const int left = std::min(x1, x2), right = std::max(x1, x2) - 1;
  const int top = std::min(y1, y2), bottom = std::max(y1, y2) - 1;
  layers_.cuts.push_back({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true});
}

void LayerCanvas::TextOut(int x, int y, const std::string& text) {
  const int width = TextWidth(text);
  const int height = raster_.FontHeight();
  if (height > 0) {
    // Clears the text's cell in the raster instead of drawing the letters, which go to the text
    // layer. The pen moves on by the text's width even when the height is not positive and nothing
    // is recorded.
    raster_.FillRect(x, y, x + width, y + height);
    layers_.texts.push_back({x, y, height, width, raster_.FontColor(), text});
  }
  current_ = {x + width, y};
  continuing_ = false;
  raster_.MoveTo(x + width, y);
}

SheetLayers LayerCanvas::Layers() const {
  SheetLayers layers = layers_;
  // Closing comes first so that an outline complete in itself is not joined to another touching
  // its start. Joining can complete further outlines, hence the second pass. All this works on a
  // copy, leaving the recording unchanged.
  for (CentreLine& line : layers.cuts) CloseWhereClosed(line);
  while (JoinOnce(layers.cuts)) {
  }
  for (CentreLine& line : layers.cuts) CloseWhereClosed(line);
  return layers;
}

}  // namespace slide_rule
