// Reading a queue's PPD text as the print system does (ParsePpd), with the
// peak heap: papers up to the limit are read, more are refused before
// libcups reads them, whatever blank the paper lines are written with.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/sheet/HeapPeak.h"
#include "printing/cups/CupsPpd.h"
#include "tests/printing/PpdWithPapers.h"

namespace slide_rule {
namespace {

// The arguments: the number of papers, and 0 for a space or 1 for a tab
// between keyword and paper name.
void BM_ParsePpd(benchmark::State& state) {
  const PaperLines lines{"", state.range(1) == 0 ? " " : "\t", "\n", kPaperKeywords, 0};
  const std::string text = PpdWithPapers(lines, static_cast<std::size_t>(state.range(0)));
  std::size_t peak = 0;
  bool refused = false;
  for (auto _ : state) {
    ResetHeapPeak();
    const PpdOptions options = ParsePpd(text);
    peak = std::max(peak, HeapPeakBytes());
    refused = !options.unusable.empty();
    benchmark::DoNotOptimize(options.papers.data());
  }
  state.counters["ppd_MB"] = static_cast<double>(text.size()) / (1 << 20);
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_ParsePpd)
    ->ArgNames({"papers", "tab"})
    ->Args({static_cast<long>(kMaxPpdPapers), 0})
    ->Args({static_cast<long>(kMaxPpdPapers), 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slide_rule
