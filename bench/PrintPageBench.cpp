// The print page's PDF at 600 dpi: the sheet drawn on the printer canvas
// over a PDF writer into memory, as a print job does before it goes to CUPS.
// The PDF's size is reported as a counter.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "drawing/SlideRule.h"
#include "tests/support/SheetFace.h"
#include "output/printing/PrinterCanvas.h"

namespace slide_rule {
namespace {

constexpr int kDpi = 600;

QByteArray PrintPdf() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kDpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  QPainter painter(&writer);
  PrinterCanvas canvas(painter, kDpi, testing::SheetFace());
  DrawSlideRule(canvas, writer.width(), false);
  canvas.Flush();
  painter.end();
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
