// One whole DrawSlideRule call on the recording canvas, at the smallest
// bitmap width and at one pixel per sheet unit.

#include <benchmark/benchmark.h>

#include "drawing/SlideRule.h"
#include "tools/trace/RecordingCanvas.h"

namespace {

void BM_DrawSlideRule(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  slide_rule::RecordingCanvas canvas;
  for (auto _ : state) {
    canvas.ClearOps();
    slide_rule::DrawSlideRule(canvas, width, false);
    benchmark::DoNotOptimize(canvas.Ops().data());
  }
  state.counters["operations"] = static_cast<double>(canvas.Ops().size());
}

BENCHMARK(BM_DrawSlideRule)->Arg(1536)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
