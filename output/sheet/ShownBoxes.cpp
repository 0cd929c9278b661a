#include "output/sheet/ShownBoxes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>

#include "raster/Palette.h"

namespace slide_rule {
namespace {

using Run = std::array<int, 3>;  // [x0, x1) of one ink

// Rectangles from runs row after row: a run equal to one open on the row
// before goes on; others close it. Rows not told are like the last one told.
class RunCollector {
 public:
  RunCollector(int left, int top) : left_(left), top_(top) {}

  void Row(int y, const std::vector<Run>& runs) {
    std::vector<Open> next;
    std::size_t o = 0;
    for (const Run& run : runs) {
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

  std::map<int, std::string> Finish(int y) {
    for (const Open& rect : open_) Close(rect, y);
    open_.clear();
    return std::move(paths_);
  }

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

// One band's row: the boxes over it painted in drawing order on white, as
// segments [start, next start) of one ink each.
class RowPainter {
 public:
  RowPainter(int width, int white) : width_(width), white_(white) {}

  std::vector<Run> Paint(const std::vector<const BoxRecorder::Box*>& boxes) {
    segments_.clear();
    segments_[0] = white_;
    segments_[width_] = white_;  // the end
    for (const BoxRecorder::Box* box : boxes) Assign(box->left, box->right, box->ink);
    std::vector<Run> runs;
    for (auto at = segments_.begin(); std::next(at) != segments_.end(); ++at) {
      const int x1 = std::next(at)->first;
      if (at->second == white_) continue;
      if (!runs.empty() && runs.back()[1] == at->first && runs.back()[2] == at->second)
        runs.back()[1] = x1;
      else
        runs.push_back({at->first, x1, at->second});
    }
    return runs;
  }

 private:
  // The ink at x, and a segment starting there.
  std::map<int, int>::iterator Split(int x) {
    auto at = segments_.lower_bound(x);
    if (at != segments_.end() && at->first == x) return at;
    const int ink = std::prev(at)->second;
    return segments_.emplace_hint(at, x, ink);
  }
  void Assign(int x0, int x1, int ink) {
    auto end = Split(x1);
    auto begin = Split(x0);
    begin->second = ink;
    segments_.erase(std::next(begin), end);
  }

  int width_;
  int white_;
  std::map<int, int> segments_;
};

}  // namespace

void BoxRecorder::FillBox(const PixelBox& box, TColor color) {
  if (const std::optional<PixelRect> kept = ClipBox(box, width_, height_))
    boxes_.push_back({kept->left, kept->top, kept->right, kept->bottom, NearestPaletteIndex(color)});
}

std::map<int, std::string> ShownRectangles(const BoxRecorder& recorder, int left, int top) {
  const std::vector<BoxRecorder::Box>& boxes = recorder.Boxes();
  // Between two rows where a box begins or ends, every row shows the same.
  std::vector<int> edges{0, recorder.Height()};
  for (const BoxRecorder::Box& box : boxes) {
    edges.push_back(box.top);
    edges.push_back(box.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<std::size_t> byTop(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) byTop[i] = i;
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].top < boxes[b].top; });

  RunCollector collector(left, top);
  RowPainter painter(recorder.Width(), NearestPaletteIndex(clWhite));
  std::set<std::size_t> over;  // the boxes over the band, in drawing order
  std::size_t next = 0;
  std::vector<const BoxRecorder::Box*> band;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int y = edges[e];
    for (auto at = over.begin(); at != over.end();) at = boxes[*at].bottom <= y ? over.erase(at) : std::next(at);
    while (next < byTop.size() && boxes[byTop[next]].top <= y) over.insert(byTop[next++]);
    band.clear();
    for (const std::size_t i : over) band.push_back(&boxes[i]);
    collector.Row(y, painter.Paint(band));
  }
  return collector.Finish(recorder.Height());
}

}  // namespace slide_rule
