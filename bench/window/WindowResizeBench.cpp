// A resize of the main window from one width to another, end to end: the
// resize event, the layout, the preview's redraw and the repaint of the
// image, on Qt's offscreen platform. Run it again with QT_SCALE_FACTOR=2 for
// a screen of twice the pixels each way (`make bench` does): the cost per
// physical pixel ("per_pixel") should stay the same.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <memory>
#include <string>
#include <vector>

#include "printing/access/NkPrinters.h"
#include "raster/Bitmap.h"
#include "tests/support/ScriptedPrintSystem.h"
#include "tests/support/SheetFace.h"
#include "window/Application.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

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
  const int height = static_cast<int>(state.range(1));
  NkPrinterInstance printers(
      std::make_unique<testing::ScriptedPrintSystem>(std::vector{testing::StandardPrinter("PDF")}, "PDF"));
  TfrmSlideRule window(printers.NkPrinter(), testing::SheetFace(), ScreenDotsPerInch());
  window.resize(width, height);
  window.show();
  QApplication::processEvents();
  PaintCounter counter;
  window.Image1->installEventFilter(&counter);
  int current = width;
  for (auto _ : state) {
    current = current == width ? width - 8 : width;
    const int paintsBefore = counter.paints;
    window.resize(current, height);
    QApplication::processEvents();
    if (window.Image1->Bitmap().Width() != window.Image1->DeviceArea().width() || counter.paints == paintsBefore) {
      state.SkipWithError("the resize did not reach the repainted image");
      break;
    }
  }
  const TBitmap& bitmap = window.Image1->Bitmap();
  const double pixels = static_cast<double>(bitmap.Width()) * bitmap.Height();
  state.counters["per_pixel"] =
      benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("ratio " + std::to_string(window.devicePixelRatioF()).substr(0, 4) + ", " +
                 std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()) + " physical");
}
// Window sizes in logical pixels.
BENCHMARK(BM_WindowResize)->Args({1280, 900})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slide_rule

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  slide_rule::TApplication::UseScreenPixels();
  slide_rule::TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
