// The print page's PDF at 300, 600 and 1200 dpi: the sheet drawn on the
// printer canvas over a PDF writer into memory, as a print job does before
// it goes to CUPS, each next to the same sheet drawn with plain QPainter
// calls on the same page. The PDF's size is reported as a counter.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <string>

#include "bench/print/PlainPainterCanvas.h"
#include "drawing/SlideRule.h"
#include "page/PdfPage.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

QPageLayout A4Landscape() { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()); }

QByteArray PrinterCanvasPdf(int dpi) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const PdfPageSetup setup{A4Landscape(), dpi, "bench", {}, Inks::kColours};
  PdfPage page(buffer, setup, testing::SheetFace(), OnPrintableArea(dpi));
  DrawSlideRule(page.Canvas(), page.Placement().width, false);
  page.Finish();
  return buffer.data();
}

QByteArray PlainPainterPdf(int dpi) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(dpi);
  writer.setTitle("bench");
  writer.setPageLayout(A4Landscape());
  QPainter painter(&writer);
  PlainPainterCanvas canvas(painter, dpi, testing::SheetFace());
  DrawSlideRule(canvas, writer.width(), false);
  painter.end();
  return buffer.data();
}

void RunPdf(benchmark::State& state, QByteArray (*make)(int), int dpi) {
  QByteArray pdf = make(dpi);  // the face and Qt's fonts are loaded once per process
  for (auto _ : state) {
    pdf = make(dpi);
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
}

// Each resolution's two pages one after the other, so that they read side by side.
const bool kRegistered = [] {
  for (int dpi : {300, 600, 1200}) {
    for (const auto& [name, make] :
         {std::pair{"PrinterCanvas", &PrinterCanvasPdf}, std::pair{"PlainPainter", &PlainPainterPdf}}) {
      benchmark::RegisterBenchmark((std::string("BM_PdfA4/") + name + "/" + std::to_string(dpi)).c_str(),
                                   [make = make, dpi](benchmark::State& state) { RunPdf(state, make, dpi); })
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  return true;
}();

}  // namespace
}  // namespace slide_rule
