// A move of the slide in the assembled view at 1920 and 3840 pixels, end to
// end: the move, the repaint of what changed, on Qt's offscreen platform.
// Each move must repaint the window's opening and the read-out strip under
// the front, and nothing more. And the frames of the slide's way to a
// setting, each a move along the animation's path with the setting's marks up.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>

#include "drawing/WorkedExamples.h"
#include "printing/access/NkPrinters.h"
#include "tests/support/ScriptedPrintSystem.h"
#include "tests/support/SheetFace.h"
#include "window/Application.h"
#include "window/AssembledView.h"
#include "window/SlideAnimation.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

// The region the view and its read-out line repaint, in the view's coordinates.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget* view) : view_(view) {}
  QRegion region;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* widget = static_cast<QWidget*>(watched);
      region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(view_, QPoint(0, 0)));
    }
    return false;
  }

 private:
  QWidget* view_;
};

long long Pixels(const QRegion& region) {
  long long pixels = 0;
  for (const QRect& rect : region) pixels += static_cast<long long>(rect.width()) * rect.height();
  return pixels;
}

// The window at a width with its assembled view up, high enough for the
// front to take the whole width above the read-out and the panel.
struct ShownWindow {
  explicit ShownWindow(int width)
      : printers(std::make_unique<testing::ScriptedPrintSystem>(std::vector{testing::StandardPrinter("PDF")}, "PDF")),
        window(printers.NkPrinter(), testing::SheetFace(), ScreenDotsPerInch()) {
    window.resize(width, 1400);
    window.show();
    window.btAssembledView->click();
    QApplication::processEvents();
  }
  NkPrinterInstance printers;
  TfrmSlideRule window;
};

void BM_AssembledSlideMoveOnScreen(benchmark::State& state) {
  ShownWindow shown(static_cast<int>(state.range(0)));
  TAssembledView& view = *shown.window.AssembledView1;
  const PixelBox opening = view.Sheet().Opening();
  const QRegion changing =
      QRegion(QRect(static_cast<int>(opening.left), static_cast<int>(opening.top),
                    static_cast<int>(opening.right - opening.left), static_cast<int>(opening.bottom - opening.top))) +
      view.ReadoutArea();
  PaintedRegion painted(&view);
  view.installEventFilter(&painted);
  // The hairline over the left index, where every move changes the reading.
  view.SetHairlineColumn(view.Sheet().Rule().WindowLeft() + 300);
  QApplication::processEvents();
  Extended position = 0;
  for (auto _ : state) {
    position = position == 0 ? 3000 : 0;
    painted.region = QRegion();
    view.SetSlidePosition(position);
    QApplication::processEvents();
    if (painted.region.isEmpty() || !(painted.region - changing).isEmpty()) {
      state.SkipWithError("a move repainted more than the window's opening and the read-out");
      break;
    }
  }
  state.counters["repainted_px"] = static_cast<double>(Pixels(painted.region));
  state.counters["view_px"] = static_cast<double>(view.width()) * view.height();
  state.counters["front_width"] = view.Sheet().Width();
}
BENCHMARK(BM_AssembledSlideMoveOnScreen)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

// One frame of the slide's way to the first worked example's setting, its
// marks drawn: the move to the frame's point of the path and its repaint.
void BM_AssembledAnimationFrame(benchmark::State& state) {
  ShownWindow shown(static_cast<int>(state.range(0)));
  TAssembledView& view = *shown.window.AssembledView1;
  const WorkedExample& example = WorkedExamples().front();
  view.SetMarks(example);
  const SlideAnimation path(-kSlideTravel, SettingOf(example));
  constexpr int kFrames = 30;  // half a second at 60 frames a second
  int frame = 0;
  for (auto _ : state) {
    view.SetSlidePosition(path.At(static_cast<double>(frame) / kFrames));
    QApplication::processEvents();
    frame = (frame + 1) % (kFrames + 1);
  }
}
BENCHMARK(BM_AssembledAnimationFrame)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace slide_rule
