#include "printing/cups/CupsPrintSystem.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPpd.h"
#include "printing/cups/CupsPrintJob.h"
#include "printing/cups/CupsQueues.h"
#include "printing/cups/CupsSession.h"

namespace slide_rule {
namespace {

using Ppd = std::shared_ptr<const PpdOptions>;

// orientation-requested: only the landscape values turn the page.
int OrientationOf(const CupsQueue* queue) {
  if (queue && queue->orientationDefault && (*queue->orientationDefault == 4 || *queue->orientationDefault == 5)) {
    return kLandscape;
  }
  return kPortrait;
}

PrinterSettings DefaultsOf(const CupsQueue* queue, const Ppd& ppd) {
  PrinterSettings settings;
  settings.orientation = OrientationOf(queue);
  if (ppd) {
    if (!ppd->papers.empty()) settings.paperSize = ppd->defaultPaper;
    if (!ppd->sources.empty()) settings.paperSource = ppd->defaultSource;
  }
  return settings;
}

PrinterSettings Checked(const PrinterSettings& settings, const PrinterSettings& defaults, const Ppd& ppd) {
  PrinterSettings checked = defaults;
  if (settings.orientation) checked.orientation = *settings.orientation == kPortrait ? kPortrait : kLandscape;
  if (ppd && settings.paperSize && ppd->FindPaper(*settings.paperSize)) checked.paperSize = settings.paperSize;
  if (ppd && settings.paperSource && ppd->HasSource(*settings.paperSource)) checked.paperSource = settings.paperSource;
  return checked;
}

// A4 with no margins, for a queue that describes no paper.
const PpdPaper kNoPaper{{595, 842, 0, 0, 595, 842}, {"A4", "A4"}};

// The page as the driver describes the paper, turned as asked: the whole
// paper, on which the job places the drawing itself.
QPageLayout LayoutOf(const PpdPaper& paper, int orientation) {
  const QPageLayout::Orientation turn = orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QPageSize size(QSizeF(paper.width, paper.length), QPageSize::Point, QString::fromStdString(paper.paper.name),
                       QPageSize::ExactMatch);
  QPageLayout layout(size, turn, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

[[noreturn]] void RefuseJob(const std::string& queue, const std::string& cause, const std::string& detail = {}) {
  throw EPrinter(WithCause(kInvalidPrinterMessage, QueueCause(queue, cause, detail)));
}

// The paper a job prints on: the one asked for, which the queue must still
// have, or the queue's default; none for a queue without papers.
const PpdPaper* JobPaper(const std::string& queue, const Ppd& ppd, const PrinterSettings& asked,
                         const PrinterSettings& checked) {
  if (!ppd) return nullptr;
  if (!ppd->unusable.empty()) RefuseJob(queue, kUnusablePpdCause, ppd->unusable);
  if (asked.paperSize && !ppd->FindPaper(*asked.paperSize)) RefuseJob(queue, kPaperGoneCause, *asked.paperSize);
  return checked.paperSize ? ppd->FindPaper(*checked.paperSize) : nullptr;
}

// "600x1200dpi", as PPDs write it.
std::string ResolutionOf(const DriverPage& driver) {
  return std::to_string(driver.horizontalDpi) + "x" + std::to_string(driver.verticalDpi) + "dpi";
}

// What of a driver's page cannot be printed.
std::string PageFault(const PpdPaper* paper, const DriverPage& driver) {
  if (!driver.fault.empty()) return driver.fault;
  if (!IsUsableResolution(driver.horizontalDpi, driver.verticalDpi)) return ResolutionOf(driver);
  return paper ? paper->paper.key : std::string();
}

// The job's page on the paper; throws when the PPD describes no page that
// can be printed.
JobPage PageOf(const std::string& queue, const Ppd& ppd, const PpdPaper* paper, int orientation) {
  const DriverPage driver = ppd ? ppd->DriverPageFor(paper) : DriverPage{};
  const PpdPaper& sheet = paper ? *paper : kNoPaper;
  const bool usable = driver.fault.empty() && (paper ? IsUsablePage(*paper, driver.horizontalDpi, driver.verticalDpi)
                                                     : IsUsableResolution(driver.horizontalDpi, driver.verticalDpi));
  if (!usable) RefuseJob(queue, kUnusablePpdCause, PageFault(paper, driver));
  // A PDF page has one resolution: the finest grid of whole device pixels,
  // which must itself be one that a page can be drawn at.
  const PaperGrid grid{sheet, driver.horizontalDpi, driver.verticalDpi, driver.raster, driver.landscapeTopOnRight};
  if (!IsUsableResolution(grid.Dpi(), grid.Dpi())) RefuseJob(queue, kNoWholeGridCause, ResolutionOf(driver));
  return {LayoutOf(sheet, orientation), grid, driver.blackOnly ? Inks::kBlackOnly : Inks::kColours};
}

// Refuses a job for a queue that has gone, turns jobs away or is stopped
// (its jobs would wait unseen).
void CheckTakesJobs(const std::string& name, const CupsQueue* queue) {
  if (!queue) RefuseJob(name, kQueueGoneCause);
  if (!queue->acceptingJobs) RefuseJob(name, kQueueRejectingCause, StateOf(*queue));
  if (queue->stopped) RefuseJob(name, kQueueStoppedCause, StateOf(*queue));
}

class CupsPrintSystem : public PrintSystem {
 public:
  CupsPrintSystem(Typeface& face, PasswordPrompt prompt) : face_(face), session_(std::move(prompt)) {}

  void BeginAction() override {
    if (actions_++ == 0) Forget();
    session_.BeginAction();
  }

  // Each call outside an action is one of its own.
  void EndAction() override {
    session_.EndAction();
    if (--actions_ == 0) Forget();
  }

  std::vector<std::string> PrinterNames() override {
    const PrintAction action(*this);
    std::vector<std::string> names;
    for (const CupsQueue& queue : Queues()) names.push_back(queue.name);
    return names;
  }

  std::optional<std::string> DefaultPrinter() override {
    const PrintAction action(*this);
    if (!defaultQueue_) defaultQueue_ = CupsDefaultQueue(session_, Queues());
    return *defaultQueue_;
  }

  std::vector<PaperSize> PaperSizes(const std::string& printer) override {
    const PrintAction action(*this);
    std::vector<PaperSize> papers;
    if (const Ppd ppd = PpdOf(printer)) {
      for (const PpdPaper& paper : ppd->papers) papers.push_back(paper.paper);
    }
    return papers;
  }

  std::vector<PaperSize> PaperSources(const std::string& printer) override {
    const PrintAction action(*this);
    const Ppd ppd = PpdOf(printer);
    return ppd ? ppd->sources : std::vector<PaperSize>{};
  }

  PrinterSettings DefaultSettings(const std::string& printer) override {
    const PrintAction action(*this);
    return DefaultsOf(FindQueue(printer), PpdOf(printer));
  }

  PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) override {
    const PrintAction action(*this);
    const Ppd ppd = PpdOf(printer);
    return Checked(settings, DefaultsOf(FindQueue(printer), ppd), ppd);
  }

  std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                     const std::string& title) override {
    const PrintAction action(*this);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      throw std::logic_error("Printing needs a QGuiApplication");
    }
    const CupsQueue* queue = FindQueue(printer);
    CheckTakesJobs(printer, queue);
    const Ppd ppd = PpdOf(printer);
    const PrinterSettings checked = Checked(settings, DefaultsOf(queue, ppd), ppd);
    const PpdPaper* paper = JobPaper(printer, ppd, settings, checked);
    const JobPage page = PageOf(printer, ppd, paper, checked.orientation.value_or(kPortrait));
    JobOptions options;
    if (paper) options.emplace_back("PageSize", paper->paper.key);
    if (checked.paperSource) options.emplace_back("InputSlot", *checked.paperSource);
    return std::make_unique<CupsPrintJob>(session_, face_, printer, title, page, std::move(options));
  }

 private:
  void Forget() {
    queues_.reset();
    defaultQueue_.reset();
    checkedPpds_.clear();
  }

  const std::vector<CupsQueue>& Queues() {
    if (!queues_) queues_ = CupsQueues(session_);
    return *queues_;
  }

  const CupsQueue* FindQueue(const std::string& name) {
    const std::vector<CupsQueue>& queues = Queues();
    const auto found = std::find_if(queues.begin(), queues.end(), [&](const CupsQueue& q) { return q.name == name; });
    return found == queues.end() ? nullptr : &*found;
  }

  // The PPD is looked at once per action, and asked for only when its
  // queue's settings changed since it was read.
  Ppd PpdOf(const std::string& printer) {
    if (const auto checked = checkedPpds_.find(printer); checked != checkedPpds_.end()) return checked->second;
    const CupsQueue* queue = FindQueue(printer);
    Ppd ppd = queue ? ppds_.Read(session_, printer, queue->configChanged) : nullptr;
    checkedPpds_[printer] = ppd;
    return ppd;
  }

  Typeface& face_;
  CupsSession session_;
  PpdCache ppds_;
  int actions_ = 0;
  // What the current action has read.
  std::optional<std::vector<CupsQueue>> queues_;
  std::optional<std::optional<std::string>> defaultQueue_;
  std::map<std::string, Ppd> checkedPpds_;
};

}  // namespace

std::unique_ptr<PrintSystem> MakeCupsPrintSystem(Typeface& face, PasswordPrompt prompt) {
  return std::make_unique<CupsPrintSystem>(face, std::move(prompt));
}

}  // namespace slide_rule
