#include "raster/BoxUnion.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace slide_rule {
namespace {

using Run = std::pair<std::int64_t, std::int64_t>;  // [left, right) of a band

// A run that has gone on unchanged since the band starting at `top`.
struct OpenRun {
  Run run;
  std::int64_t top;
};

// The runs of the boxes that cover the band, which are sorted by their left
// edges: joined where they overlap or touch.
void JoinRuns(std::span<const PixelBox* const> covering, std::vector<Run>& runs) {
  runs.clear();
  for (const PixelBox* box : covering) {
    if (!runs.empty() && box->left <= runs.back().second) {
      runs.back().second = std::max(runs.back().second, box->right);
    } else {
      runs.emplace_back(box->left, box->right);
    }
  }
}

// The boxes that cover anything, in the order of their top edges. A batch
// mostly comes in that order, or in the reverse (a line drawn upwards), which
// costs no sorting.
std::vector<const PixelBox*> ByTop(std::span<const PixelBox> boxes) {
  std::vector<const PixelBox*> byTop;
  byTop.reserve(boxes.size());
  for (const PixelBox& box : boxes) {
    if (box.left < box.right && box.top < box.bottom) byTop.push_back(&box);
  }
  const auto above = [](const PixelBox* a, const PixelBox* b) { return a->top < b->top; };
  if (std::is_sorted(byTop.begin(), byTop.end(), above)) return byTop;
  if (std::is_sorted(byTop.rbegin(), byTop.rend(), above)) {
    std::reverse(byTop.begin(), byTop.end());
  } else {
    std::sort(byTop.begin(), byTop.end(), above);
  }
  return byTop;
}

}  // namespace

std::vector<PixelBox> UnionOfBoxes(std::span<const PixelBox> boxes) {
  const std::vector<const PixelBox*> byTop = ByTop(boxes);
  std::vector<PixelBox> joined;
  if (byTop.empty()) return joined;
  const auto close = [&](const OpenRun& open, std::int64_t bottom) {
    joined.push_back({open.run.first, open.top, open.run.second, bottom});
  };
  std::vector<const PixelBox*> covering;
  std::vector<Run> runs;
  std::vector<OpenRun> open;
  std::vector<OpenRun> goingOn;
  std::size_t entered = 0;
  // Band by band, each from `top` to the next edge where a box begins or
  // ends; the last band, below every box, covers nothing and ends the runs.
  for (std::int64_t top = byTop.front()->top;;) {
    std::erase_if(covering, [top](const PixelBox* box) { return box->bottom <= top; });
    for (; entered < byTop.size() && byTop[entered]->top == top; ++entered) {
      const PixelBox* box = byTop[entered];
      covering.insert(std::upper_bound(covering.begin(), covering.end(), box,
                                       [](const PixelBox* a, const PixelBox* b) { return a->left < b->left; }),
                      box);
    }
    JoinRuns(covering, runs);
    // Both lists are sorted and disjoint: an open run left of the next band
    // run, or starting with it but ending elsewhere, ends here.
    goingOn.clear();
    std::size_t k = 0;
    for (const Run& run : runs) {
      while (k < open.size() && open[k].run.first < run.first) close(open[k++], top);
      if (k < open.size() && open[k].run == run) {
        goingOn.push_back(open[k++]);
      } else {
        goingOn.push_back({run, top});
      }
    }
    for (; k < open.size(); ++k) close(open[k], top);
    open.swap(goingOn);
    if (covering.empty() && entered == byTop.size()) break;
    std::int64_t next = entered < byTop.size() ? byTop[entered]->top : covering.front()->bottom;
    for (const PixelBox* box : covering) next = std::min(next, box->bottom);
    top = next;
  }
  return joined;
}

}  // namespace slide_rule
