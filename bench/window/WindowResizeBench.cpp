// A resize of the main window from one width to another, end to end: the
// resize event, the layout, the preview's redraw and the repaint of the
// image, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <memory>
#include <vector>

#include "window/Application.h"
#include "raster/Bitmap.h"
#include "window/Image.h"
#include "output/printing/NkPrinters.h"
#include "tests/support/ScriptedPrintSystem.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

constexpr int kHeight = 900;

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Between the width and a width 8 pixels narrower, as while dragging the
// window's edge.
void BM_WindowResize(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  TfrmSlideRule window(ScreenDotsPerInch());
  window.resize(width, kHeight);
  window.show();
  QApplication::processEvents();
  PaintCounter counter;
  window.Image1->installEventFilter(&counter);
  int current = width;
  for (auto _ : state) {
    current = current == width ? width - 8 : width;
    const int paintsBefore = counter.paints;
    window.resize(current, kHeight);
    QApplication::processEvents();
    if (window.Image1->Bitmap().Width() != current || counter.paints == paintsBefore) {
      state.SkipWithError("the resize did not reach the repainted image");
      break;
    }
  }
}
BENCHMARK(BM_WindowResize)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slide_rule

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  slide_rule::TApplication::UseScreenPixels();
  slide_rule::TApplication application(argc, argv);
  using slide_rule::testing::ScriptedPrintSystem;
  using slide_rule::testing::StandardPrinter;
  const slide_rule::NkPrinterInstance printerAccess(
      std::make_unique<ScriptedPrintSystem>(std::vector{StandardPrinter("PDF")}, "PDF"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
