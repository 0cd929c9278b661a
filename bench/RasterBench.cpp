// The preview's redraw at a window width of 1920 pixels: what the window does
// at every resize (size the bitmap white, draw), against a plain memset of
// the same buffer, the least any redraw costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include "raster/Bitmap.h"

#include "drawing/SlideRule.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1286;  // tall enough for the whole sheet

void Draw(TBitmap& bitmap, int width) {
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, testing::SheetFace());
  DrawSlideRule(canvas, width, false);
  benchmark::DoNotOptimize(bitmap.DeviceScanLine(0));
}

void Redraw(TBitmap& bitmap, int width) {
  bitmap.Reset(width, kHeight, clWhite);
  Draw(bitmap, width);
}

// The bitmap already has the size: redrawing alone.
void BM_PreviewRedraw1920(benchmark::State& state) {
  TBitmap bitmap;
  Redraw(bitmap, kWidth);  // the glyphs are rendered once per process
  for (auto _ : state) Redraw(bitmap, kWidth);
}
BENCHMARK(BM_PreviewRedraw1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A real resize between two widths at every redraw, as while dragging the
// window's edge (the two widths share their font height, 25 pixels).
void BM_PreviewResizeAndRedraw1920(benchmark::State& state) {
  TBitmap bitmap;
  Redraw(bitmap, kWidth);
  Redraw(bitmap, kWidth - 8);
  int width = kWidth;
  for (auto _ : state) {
    Redraw(bitmap, width);
    width = width == kWidth ? kWidth - 8 : kWidth;
  }
}
BENCHMARK(BM_PreviewResizeAndRedraw1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The white background alone, through the bitmap's box fill: the clear.
void BM_PreviewBackground1920(benchmark::State& state) {
  TBitmap bitmap;
  bitmap.Reset(kWidth, kHeight, clWhite);
  for (auto _ : state) {
    bitmap.FillBox(0, 0, kWidth, kHeight, bitmap.InkOf(clWhite));
    benchmark::DoNotOptimize(bitmap.DeviceScanLine(0));
  }
}
BENCHMARK(BM_PreviewBackground1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The drawing alone, over the sheet already drawn: what the redraw costs
// beyond its clear (the background above).
void BM_PreviewDrawingAlone1920(benchmark::State& state) {
  TBitmap bitmap;
  Redraw(bitmap, kWidth);
  for (auto _ : state) Draw(bitmap, kWidth);
}
BENCHMARK(BM_PreviewDrawingAlone1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// memset of a buffer of the preview's size: the yardstick for all above.
void BM_MemsetOfThePreviewBuffer1920(benchmark::State& state) {
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    std::memset(buffer.data(), 0xFF, buffer.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetOfThePreviewBuffer1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The redraw and the memset in turns, each timed by itself: the machine's
// state (other guests, the memory's clock) changes over seconds, and a
// redraw and a memset taken next to each other see the same one. The
// counters are the medians of the memset's and the redraw's times and of
// their ratio.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_PreviewRedrawPerMemset1920(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  TBitmap bitmap;
  Redraw(bitmap, kWidth);
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kWidth) * kHeight);
  std::vector<double> memsets, redraws, ratios;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::memset(buffer.data(), 0xFF, buffer.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    const Clock::time_point between = Clock::now();
    Redraw(bitmap, kWidth);
    const Clock::time_point end = Clock::now();
    memsets.push_back(Milliseconds(between - start).count());
    redraws.push_back(Milliseconds(end - between).count());
    ratios.push_back(redraws.back() / memsets.back());
  }
  state.counters["memset_ms"] = Median(memsets);
  state.counters["redraw_ms"] = Median(redraws);
  state.counters["redraw_per_memset"] = Median(ratios);
}
BENCHMARK(BM_PreviewRedrawPerMemset1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace slide_rule
