/*
 * Answers questions about printers from the CUPS queues and their PPDs, and starts print jobs.
 * Settings pass through two steps: DefaultsOf builds a base from the queue and its driver, and
 * Checked lays over it the requested values that the driver knows. StartJob repeats both steps
 * itself, so a caller need not call Validate first, and turns the result into a page layout and
 * job options.
 */
#include "output/printing/CupsPrintSystem.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <stdexcept>

#include "output/printing/CupsPpd.h"
#include "output/printing/CupsPrintJob.h"
#include "output/printing/CupsQueues.h"
#include "output/printing/PrinterErrors.h"

namespace slide_rule {
namespace {

// The list is a temporary that lives until the loop ends, so the matching entry can be moved out
// of it.
std::optional<CupsQueue> FindQueue(const std::string& name) {
  for (CupsQueue& queue : CupsQueues()) {
    if (queue.name == name) return std::move(queue);
  }
  return std::nullopt;
}

// orientation-requested: only the landscape values turn the page.
int OrientationOf(const std::optional<CupsQueue>& queue) {
  // Reverse landscape (5) is treated as plain landscape; 3, 6 and a missing default give portrait.
  if (queue && queue->orientationDefault && (*queue->orientationDefault == 4 || *queue->orientationDefault == 5)) {
    return kLandscape;
  }
  return kPortrait;
}

// A default is taken only when the driver lists choices of that kind. It can still be a name
// outside the list; StartJob then finds no paper for it.
PrinterSettings DefaultsOf(const std::optional<CupsQueue>& queue, const std::optional<PpdOptions>& ppd) {
  PrinterSettings settings;
  settings.orientation = OrientationOf(queue);
  if (ppd) {
    if (!ppd->papers.empty()) settings.paperSize = ppd->defaultPaper;
    if (!ppd->sources.empty()) settings.paperSource = ppd->defaultSource;
  }
  return settings;
}

// Each field falls back by itself: an unknown paper keeps the default paper but does not discard a
// valid source or orientation.
PrinterSettings Checked(const PrinterSettings& settings, const PrinterSettings& defaults,
                        const std::optional<PpdOptions>& ppd) {
  PrinterSettings checked = defaults;
  // A value other than kPortrait becomes kLandscape, so later code meets only these two.
  if (settings.orientation) checked.orientation = *settings.orientation == kPortrait ? kPortrait : kLandscape;
  if (ppd && settings.paperSize && ppd->FindPaper(*settings.paperSize)) checked.paperSize = settings.paperSize;
  if (ppd && settings.paperSource && ppd->HasSource(*settings.paperSource)) checked.paperSource = settings.paperSource;
  return checked;
}

// The page as the driver describes the paper, turned as asked. The printable
// area is the driver's imageable area; on a landscape page (turned a quarter
// anticlockwise on the sheet) the sheet's left margin becomes the page's top.
QPageLayout LayoutOf(const PpdPaper* paper, int orientation) {
  const QPageLayout::Orientation turn = orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  // Without a known paper the page is A4 with no margins.
  if (!paper) return QPageLayout(QPageSize(QPageSize::A4), turn, QMarginsF());
  // ExactMatch keeps the driver's own dimensions, where the default policy could snap them to a
  // nearby standard size.
  const QPageSize size(QSizeF(paper->width, paper->length), QPageSize::Point, QString::fromStdString(paper->paper.name),
                       QPageSize::ExactMatch);
  const double left = paper->left;
  const double bottom = paper->bottom;
  // The PPD measures right and top from the lower-left corner, while Qt wants distances from the
  // edges. An area reaching past the paper gives a margin of 0 instead of a negative one.
  const double right = std::max(0.0, paper->width - paper->right);
  const double top = std::max(0.0, paper->length - paper->top);
  // QMarginsF takes left, top, right, bottom. A 600 x 800 paper with left 10, bottom 40, right 580
  // and top 770 has margins 10, 30, 20, 40 in portrait and 40, 10, 30, 20 in landscape.
  const QMarginsF margins = turn == QPageLayout::Landscape ? QMarginsF(bottom, left, top, right)
                                                           : QMarginsF(left, top, right, bottom);
  return QPageLayout(size, turn, margins, QPageLayout::Point);
}

// Has no fields of its own; the queues are listed anew on each call that needs them, so two calls
// can see different queues.
class CupsPrintSystem : public PrintSystem {
 public:
  std::vector<std::string> PrinterNames() override {
    std::vector<std::string> names;
    for (const CupsQueue& queue : CupsQueues()) names.push_back(queue.name);
    return names;
  }

  // The list goes along so that only a queue present in it can be the default.
  std::optional<std::string> DefaultPrinter() override { return CupsDefaultQueue(CupsQueues()); }

  // Empty both when the PPD cannot be had and when it lists no papers.
  std::vector<PaperSize> PaperSizes(const std::string& printer) override {
    std::vector<PaperSize> papers;
    if (const auto ppd = ReadQueuePpd(printer)) {
      for (const PpdPaper& paper : ppd->papers) papers.push_back(paper.paper);
    }
    return papers;
  }

  std::vector<PaperSize> PaperSources(const std::string& printer) override {
    const auto ppd = ReadQueuePpd(printer);
    return ppd ? ppd->sources : std::vector<PaperSize>{};
  }

  PrinterSettings DefaultSettings(const std::string& printer) override {
    return DefaultsOf(FindQueue(printer), ReadQueuePpd(printer));
  }

  PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) override {
    // Read once and used for both the defaults and the check, so that they describe the same
    // driver.
    const auto ppd = ReadQueuePpd(printer);
    return Checked(settings, DefaultsOf(FindQueue(printer), ppd), ppd);
  }

  std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                     const std::string& title) override {
    // Drawing text with QPainter needs the GUI application object. The cast also gives null when
    // there is no application at all.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      throw std::logic_error("Printing needs a QGuiApplication");
    }
    const auto queue = FindQueue(printer);
    // A queue that is gone and one that refuses jobs end alike, before a temporary file is made.
    if (!queue || !queue->acceptingJobs) throw EPrinter(kInvalidPrinterMessage);
    const auto ppd = ReadQueuePpd(printer);
    const PrinterSettings checked = Checked(settings, DefaultsOf(queue, ppd), ppd);

    const PpdPaper* paper = ppd && checked.paperSize ? ppd->FindPaper(*checked.paperSize) : nullptr;
    // A PDF page has one resolution; the font's is the vertical one.
    const int dpi = ppd ? ppd->verticalDpi : 300;
    JobOptions options;
    // Only keys are sent, not the display names. The orientation is not among the options: it is
    // already in the page layout.
    if (paper) options.emplace_back("PageSize", paper->paper.key);
    if (checked.paperSource) options.emplace_back("InputSlot", *checked.paperSource);
    return std::make_unique<CupsPrintJob>(printer, title, LayoutOf(paper, checked.orientation.value_or(kPortrait)),
                                          dpi, std::move(options));
  }
};

}  // namespace

std::unique_ptr<PrintSystem> MakeCupsPrintSystem() { return std::make_unique<CupsPrintSystem>(); }

}  // namespace slide_rule
