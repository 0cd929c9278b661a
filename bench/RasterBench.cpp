// The preview's redraw at a window width of 1920 pixels: what the window does
// at every resize (size the bitmap, fill it with the white brush, draw).

#include <benchmark/benchmark.h>

#include "raster/Bitmap.h"
#include "raster/RasterCanvas.h"
#include "drawing/SlideRule.h"

namespace slide_rule {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1286;  // tall enough for the whole sheet

void Redraw(TBitmap& bitmap, int width) {
  bitmap.SetWidth(width);
  bitmap.SetHeight(kHeight);
  RasterCanvas& canvas = bitmap.Canvas();
  canvas.SetBrushColor(clWhite);
  canvas.FillRect(0, 0, bitmap.Width(), bitmap.Height());
  DrawSlideRule(canvas, width, false);
  benchmark::DoNotOptimize(bitmap.DeviceScanLine(0));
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

}  // namespace
}  // namespace slide_rule
