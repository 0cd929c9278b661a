// The print page's PDF at 600 dpi: the sheet drawn on the printer canvas
// over a PDF writer into memory, as a print job does before it goes to CUPS.
// The PDF's size is reported as a counter.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>

#include "drawing/SlideRule.h"
#include "page/PdfPage.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

constexpr int kDpi = 600;

QByteArray PrintPdf() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const PdfPageSetup setup{
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()), kDpi, "bench", {}, Inks::kColours};
  PdfPage page(buffer, setup, testing::SheetFace(), OnPrintableArea(kDpi));
  DrawSlideRule(page.Canvas(), page.Placement().width, false);
  page.Finish();
  return buffer.data();
}

void BM_PrintPdfA4At600dpi(benchmark::State& state) {
  QByteArray pdf = PrintPdf();  // the face is loaded once per process
  for (auto _ : state) {
    pdf = PrintPdf();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_PrintPdfA4At600dpi)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace slide_rule
