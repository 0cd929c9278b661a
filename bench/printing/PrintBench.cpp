// Printing end to end against a private CUPS scheduler (the tests' fixture
// script) whose queue holds its jobs: the print handler from the click to the
// submitted job, the same page's PDF made alone, and the program's start up
// to the shown window, with a small PPD and with ones of 20,000 and 50,000
// papers.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "page/PdfPage.h"
#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSlideRule.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/support/SheetFace.h"
#include "tests/window/ErrorBoxCapture.h"
#include "window/Application.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

// The queue's page: Letter landscape at 600 dpi, imageable area 18..594 x 36..756 points.
constexpr int kDpi = 600;

void BM_PrintHandler(benchmark::State& state) {
  NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace()));
  for (auto _ : state) PrintSlideRule(access.NkPrinter());
}
// The scheduler holds at most 500 jobs (MaxJobs).
BENCHMARK(BM_PrintHandler)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PdfAlone(benchmark::State& state) {
  const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 18, 36, 18),
                           QPageLayout::Point);
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfPage page(buffer, {layout, kDpi, "bench", {}, Inks::kColours}, testing::SheetFace(), OnPrintableArea(kDpi));
    DrawSlideRule(page.Canvas(), SheetWidthToFit(page.Placement().width, page.Placement().height), false);
    page.Finish();
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_PdfAlone)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_StartUpToWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace()));
    TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
    window.show();
    QApplication::processEvents();
    if (window.edPrinterName->text().isEmpty()) state.SkipWithError("the start did not show the printer");
  }
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond)->MinTime(3);

// The process's resident memory now and its peak since the last reset, in kB.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return -1;
}

// Resets the peak (VmHWM) to the present use, which it returns.
long ResetPeakKb() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS:");
}

// The start up to the shown window with the queue's PPD: the scheduler's
// default queue (15 kB) against ones with 20,000 more paper sizes (3 MB) and
// 50,000 (8 MB), which are refused as more than a list can show; the peak
// memory the starts added, as a counter.
void BM_StartWithPpd(benchmark::State& state, const char* queue) {
  setenv("LPDEST", queue, 1);
  const long before = ResetPeakKb();
  for (auto _ : state) {
    const ErrorBoxCapture errorBoxes;
    NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace()));
    TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
    window.show();
    QApplication::processEvents();
    if (window.edPrinterName->text().toStdString() != queue) state.SkipWithError("the start did not show the queue");
  }
  state.counters["peak_growth_MB"] = static_cast<double>(StatusKb("VmHWM:") - before) / 1024;
  unsetenv("LPDEST");
}
BENCHMARK_CAPTURE(BM_StartWithPpd, small_ppd, "SlideRulePDF")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_StartWithPpd, twenty_thousand_papers, "TwentyThousandPapers")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
// 50,000 papers in 8 MB (just under the cap), the lines written with tabs.
BENCHMARK_CAPTURE(BM_StartWithPpd, fifty_thousand_tab_papers, "FiftyThousandTabPapers")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

int Run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace
}  // namespace slide_rule

int main(int argc, char** argv) {
  using namespace slide_rule;
  char folderTemplate[] = "/tmp/slide-rule-bench-XXXXXX";
  const std::string folder = std::string(mkdtemp(folderTemplate)) + "/cups";
  const std::string script = SLIDE_RULE_CUPS_FIXTURE;
  if (Run("sh " + script + " start " + folder + " odd-queues >/dev/null") != 0) return 1;
  setenv("CUPS_SERVER", (folder + "/cups.sock").c_str(), 1);
  setenv("CUPS_SERVERROOT", (folder + "/client").c_str(), 1);
  setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
  // The queue takes jobs and holds them: no filter competes for the
  // processor. (A stopped queue would hold them too, but takes no job from
  // the program.)
  Run("PATH=/usr/sbin:$PATH lpadmin -p SlideRulePDF -o job-hold-until-default=indefinite");

  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication::UseScreenPixels();
  TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Run("sh " + script + " stop " + folder);
  Run("rmdir " + folder.substr(0, folder.size() - 5));
  return 0;
}
