// One sheet file of each format, A4 at 600 dpi, encoded in memory (the
// writing of the bytes is the bitmap benchmark's subject).

#include <benchmark/benchmark.h>

#include "output/sheet/SheetFile.h"

namespace slide_rule {
namespace {

void EncodeA4At600(benchmark::State& state, SheetFormat format) {
  SheetOptions options;
  options.paper = "A4";
  options.dpi = 600;
  const SheetLayout layout = LayoutFor(options);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = EncodeSheet(layout, format);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(EncodeA4At600, Pdf, SheetFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeA4At600, Svg, SheetFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeA4At600, Png, SheetFormat::Png)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slide_rule
