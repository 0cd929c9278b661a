/*
 * Plays a print system from the script held in its public fields. Every override runs the test's
 * hook first and then reads the script, so a change made by the hook already counts in that same
 * call. Starting a job appends a record to a shared list and returns a handle that draws on a
 * recording canvas; the handle writes the operations and the final state back when it is submitted
 * or destroyed. For an unknown printer the queries answer with empty values, while Validate and
 * StartJob throw EPrinter.
 */
#include "tests/support/ScriptedPrintSystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "printing/access/PrinterErrors.h"
#include "tests/printing/FailingCanvas.h"

namespace slide_rule::testing {
namespace {

class ScriptedJobHandle : public PrintJob {
 public:
  ScriptedJobHandle(std::shared_ptr<std::vector<ScriptedJob>> jobs, std::size_t job, int pixelsPerInch,
                    std::optional<int> failAtOp)
      : jobs_(std::move(jobs)),
        job_(job),
        recording_(pixelsPerInch),
        canvas_(recording_, failAtOp, "scripted drawing failure") {}
  // A job dropped without Submit, also by an exception thrown while drawing, ends as cancelled and
  // keeps the operations recorded so far. After Submit the state is no longer Open, so the
  // submission stands.
  ~ScriptedJobHandle() override {
    if (Job().state != ScriptedJob::State::Open) return;
    Job().state = ScriptedJob::State::Cancelled;
    Job().ops = recording_.Ops();
  }

  int PageWidth() const override { return Job().pageWidth; }
  int PageHeight() const override { return Job().pageHeight; }
  Canvas& PageCanvas() override { return canvas_; }
  // The operations reach the record only here or in the destructor; while the job is open its
  // record shows none.
  void Submit() override {
    Job().state = ScriptedJob::State::Submitted;
    Job().ops = recording_.Ops();
  }

 private:
  ScriptedJob& Job() const { return (*jobs_)[job_]; }

  std::shared_ptr<std::vector<ScriptedJob>> jobs_;
  // An index, not a pointer or reference: a later StartJob may reallocate the vector and move the
  // records.
  std::size_t job_;
  // Must be declared before canvas_, which is constructed over it.
  RecordingCanvas recording_;
  // Fails on request like a broken driver.
  FailingCanvas canvas_;
};

}  // namespace

// Leaves the qualities empty, so Validate replaces whatever quality is asked for with the default
// one.
ScriptedPrinter StandardPrinter(const std::string& name) {
  ScriptedPrinter printer;
  printer.name = name;
  printer.papers = {{"A4", "A4 210 x 297 mm"}, {"Letter", "レター 8.5 x 11 インチ"}, {"A3", "A3 297 x 420 mm"}};
  printer.sources = {{"Auto", "自動選択"}, {"Tray1", "トレイ 1"}};
  printer.defaults = {kPortrait, "A4", "Auto"};
  return printer;
}

ScriptedPrintSystem::ScriptedPrintSystem(std::vector<ScriptedPrinter> printers_,
                                         std::optional<std::string> defaultPrinter_)
    : printers(std::move(printers_)), defaultPrinter(std::move(defaultPrinter_)) {}

// Has to run before Lookup: the hook may add or remove printers, which could leave a pointer
// fetched earlier dangling. An unset hook is skipped, as calling an empty std::function throws.
void ScriptedPrintSystem::Called(const std::string& call) {
  if (onCall) onCall(call);
}

// The first printer of that name wins. Whether it is listed or found on the network plays no part,
// so a printer missing from PrinterNames still answers by name. The pointer holds only until the
// vector changes.
ScriptedPrinter* ScriptedPrintSystem::Lookup(const std::string& name) {
  auto found = std::find_if(printers.begin(), printers.end(), [&](const auto& p) { return p.name == name; });
  return found == printers.end() ? nullptr : &*found;
}

// For the test's own edits to the script: it does not run the hook, and a misspelt name throws
// instead of going unnoticed.
ScriptedPrinter& ScriptedPrintSystem::Find(const std::string& name) {
  ScriptedPrinter* printer = Lookup(name);
  if (!printer) throw std::invalid_argument("no scripted printer " + name);
  return *printer;
}

int ScriptedPrintSystem::CountJobs(ScriptedJob::State state) const {
  return static_cast<int>(std::count_if(jobs_->begin(), jobs_->end(), [&](const auto& j) { return j.state == state; }));
}

void ScriptedPrintSystem::SearchNetwork() {
  Called("SearchNetwork");
  // Stays set for the life of the system, so network printers added later are listed too.
  searched_ = true;
}

std::vector<std::string> ScriptedPrintSystem::PrinterNames() {
  Called("PrinterNames");
  std::vector<std::string> names;
  for (const ScriptedPrinter& printer : printers)
    if (printer.listed && (!printer.onNetwork || searched_)) names.push_back(printer.name);
  return names;
}

std::optional<std::string> ScriptedPrintSystem::DefaultPrinter() {
  Called("DefaultPrinter");
  return defaultPrinter;
}

std::vector<PaperSize> ScriptedPrintSystem::PaperSizes(const std::string& printer) {
  Called("PaperSizes");
  const ScriptedPrinter* p = Lookup(printer);
  return p ? p->papers : std::vector<PaperSize>{};
}

std::vector<PaperSize> ScriptedPrintSystem::PaperSources(const std::string& printer) {
  Called("PaperSources");
  const ScriptedPrinter* p = Lookup(printer);
  return p ? p->sources : std::vector<PaperSize>{};
}

std::vector<int> ScriptedPrintSystem::PrintQualities(const std::string& printer) {
  Called("PrintQualities");
  const ScriptedPrinter* p = Lookup(printer);
  return p ? p->qualities : std::vector<int>{};
}

PrinterSettings ScriptedPrintSystem::DefaultSettings(const std::string& printer) {
  Called("DefaultSettings");
  const ScriptedPrinter* p = Lookup(printer);
  return p ? p->defaults : PrinterSettings{};
}

// Replaces what the printer does not offer with its defaults. On a StandardPrinter, paper "B5"
// with source "Tray1" becomes "A4" with "Tray1". The defaults themselves are not checked against
// the lists.
PrinterSettings ScriptedPrintSystem::Validate(const std::string& printer, const PrinterSettings& settings) {
  Called("Validate");
  const ScriptedPrinter* p = Lookup(printer);
  if (!p) throw EPrinter(kInvalidPrinterMessage);
  PrinterSettings valid = settings;
  const auto listed = [](const std::vector<PaperSize>& list, const std::optional<std::string>& key) {
    // An unset key counts as not listed and so takes the default as well.
    return key && std::any_of(list.begin(), list.end(), [&](const PaperSize& item) { return item.key == *key; });
  };
  if (!listed(p->papers, valid.paperSize)) valid.paperSize = p->defaults.paperSize;
  if (!listed(p->sources, valid.paperSource)) valid.paperSource = p->defaults.paperSource;
  const bool offered =
      valid.quality && std::find(p->qualities.begin(), p->qualities.end(), *valid.quality) != p->qualities.end();
  if (!offered) valid.quality = p->defaults.quality;
  if (p->dropsOrientation) valid.orientation.reset();
  return valid;
}

// Records the settings as given, without passing them through Validate.
std::unique_ptr<PrintJob> ScriptedPrintSystem::StartJob(const std::string& printer, const PrinterSettings& settings,
                                                        const std::string& title) {
  Called("StartJob");
  const ScriptedPrinter* p = Lookup(printer);
  if (!p || p->rejectsJobs) throw EPrinter(kInvalidPrinterMessage);
  // Unset orientation counts as portrait. With the default area, portrait gives 4760 x 6814 and
  // landscape 6814 x 4760.
  const bool portrait = settings.orientation.value_or(kPortrait) == kPortrait;
  ScriptedJob job;
  job.printer = printer;
  job.title = title;
  job.settings = settings;
  job.pageWidth = portrait ? p->portraitWidth : p->portraitHeight;
  job.pageHeight = portrait ? p->portraitHeight : p->portraitWidth;
  jobs_->push_back(std::move(job));
  // The index is that of the record just appended. The failing operation is passed by value, so
  // changing it later does not affect this job.
  return std::make_unique<ScriptedJobHandle>(jobs_, jobs_->size() - 1, p->pixelsPerInch, failDrawingAtOp);
}

}  // namespace slide_rule::testing
