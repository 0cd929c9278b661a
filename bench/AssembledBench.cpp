// The assembled view at a width of 1920 pixels: a move of the slide, which
// copies the slide's band into the window's opening and nothing else, against
// the preview's redraw (RasterBench.cpp) that it must not exceed; and the
// view's full drawing at a new width.

#include <benchmark/benchmark.h>

#include "raster/AssembledSheet.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

constexpr int kWidth = 1920;

// Between two settings far apart, as while dragging; each move must redraw
// the opening alone.
void BM_AssembledSlideMove1920(benchmark::State& state) {
  AssembledSheet sheet(kStandardPixelsPerInch, testing::SheetFace());
  sheet.SetWidth(kWidth);
  const PixelBox opening = sheet.Opening();
  Extended position = 0;
  for (auto _ : state) {
    position = position == 0 ? 3000 : 0;
    const PixelBox changed = sheet.SetSlidePosition(position);
    if (changed.left != opening.left || changed.top != opening.top || changed.right != opening.right ||
        changed.bottom != opening.bottom) {
      state.SkipWithError("a move redrew something other than the window's opening");
      break;
    }
    benchmark::DoNotOptimize(sheet.View().DeviceScanLine(0));
  }
  const auto redrawn = static_cast<double>((opening.right - opening.left) * (opening.bottom - opening.top));
  state.counters["redrawn_px"] = redrawn;
  state.counters["share_of_preview_px"] = redrawn / (kWidth * 1286.0);
}
BENCHMARK(BM_AssembledSlideMove1920)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A new width: the front and the slide's band drawn again.
void BM_AssembledResize1920(benchmark::State& state) {
  AssembledSheet sheet(kStandardPixelsPerInch, testing::SheetFace());
  sheet.SetWidth(kWidth);
  int width = kWidth;
  for (auto _ : state) {
    width = width == kWidth ? kWidth - 8 : kWidth;
    sheet.SetWidth(width);
    benchmark::DoNotOptimize(sheet.View().DeviceScanLine(0));
  }
}
BENCHMARK(BM_AssembledResize1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace slide_rule
