// One sheet file of each format, A4 at 600 dpi, encoded in memory (the
// writing of the bytes is the bitmap benchmark's subject); and the vector
// formats on A3 from 72 to 2400 dpi, with the most heap each took at once.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/sheet/HeapPeak.h"
#include "output/sheet/SheetFile.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

void EncodeA4At600(benchmark::State& state, SheetFormat format) {
  SheetOptions options;
  options.paper = "A4";
  options.dpi = 600;
  const SheetLayout layout = LayoutFor(options);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = EncodeSheet(layout, format, testing::SheetFace());
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(EncodeA4At600, Pdf, SheetFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeA4At600, Svg, SheetFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeA4At600, Png, SheetFormat::Png)->Unit(benchmark::kMillisecond);

// The argument is the resolution.
void EncodeA3(benchmark::State& state, SheetFormat format) {
  SheetOptions options;
  options.paper = "A3";
  options.dpi = static_cast<int>(state.range(0));
  const SheetLayout layout = LayoutFor(options);
  std::size_t peak = 0;
  for (auto _ : state) {
    ResetHeapPeak();
    const std::vector<std::uint8_t> file = EncodeSheet(layout, format, testing::SheetFace());
    peak = std::max(peak, HeapPeakBytes());
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
}

BENCHMARK_CAPTURE(EncodeA3, Pdf, SheetFormat::Pdf)->Arg(72)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeA3, Svg, SheetFormat::Svg)->Arg(72)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slide_rule
