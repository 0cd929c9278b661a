#pragma once
// A print system whose printers, papers, settings and failures a test sets
// up, and which records every job: what a real scheduler cannot easily be
// made to do (no orientation, no papers, a paper missing from the list, a
// drawing that fails inside a job).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/PrintSystem.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule::testing {

struct ScriptedPrinter {
  std::string name;
  std::vector<PaperSize> papers;
  std::vector<PaperSize> sources;
  // IPP print qualities, as a printer reached by its address offers them.
  std::vector<int> qualities;
  PrinterSettings defaults;
  // Printable area of a portrait page in device pixels; landscape swaps them.
  int portraitWidth = 4760;
  int portraitHeight = 6814;
  int pixelsPerInch = 600;
  // Left out of PrinterNames (a queue the system has but does not offer).
  bool listed = true;
  // Listed only once SearchNetwork has run (a printer announced on the network).
  bool onNetwork = false;
  // StartJob fails with "選択したプリンタは有効ではありません".
  bool rejectsJobs = false;
  // Validate returns the settings without their orientation.
  bool dropsOrientation = false;
};

// A printer with papers A4, Letter and A3, sources Auto and Tray1, portrait on A4.
ScriptedPrinter StandardPrinter(const std::string& name);

struct ScriptedJob {
  std::string printer;
  std::string title;
  PrinterSettings settings;
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<CanvasOp> ops;
  enum class State { Open, Submitted, Cancelled } state = State::Open;
};

class ScriptedPrintSystem : public PrintSystem {
 public:
  ScriptedPrintSystem() = default;
  ScriptedPrintSystem(std::vector<ScriptedPrinter> printers, std::optional<std::string> defaultPrinter);

  // The script; changing it between calls is a change of the system's printers.
  std::vector<ScriptedPrinter> printers;
  std::optional<std::string> defaultPrinter;
  // Run at the start of every call with the call's name ("PrinterNames",
  // "StartJob", ...), e.g. to change the printers in the middle of an operation.
  std::function<void(const std::string& call)> onCall;
  // The page canvas of the next jobs throws std::runtime_error on this
  // drawing operation (1 = the first).
  std::optional<int> failDrawingAtOp;

  ScriptedPrinter& Find(const std::string& name);

  // Every job started, in order, with its state and its page's operations.
  const std::vector<ScriptedJob>& Jobs() const { return *jobs_; }
  int CountJobs(ScriptedJob::State state) const;
  // The same record, kept alive for a test that outlives the system.
  std::shared_ptr<const std::vector<ScriptedJob>> JobRecord() const { return jobs_; }

  void SearchNetwork() override;
  std::vector<std::string> PrinterNames() override;
  std::optional<std::string> DefaultPrinter() override;
  std::vector<PaperSize> PaperSizes(const std::string& printer) override;
  std::vector<PaperSize> PaperSources(const std::string& printer) override;
  std::vector<int> PrintQualities(const std::string& printer) override;
  PrinterSettings DefaultSettings(const std::string& printer) override;
  PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) override;
  std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                     const std::string& title) override;

 private:
  void Called(const std::string& call);
  ScriptedPrinter* Lookup(const std::string& name);

  bool searched_ = false;

  // Shared with the jobs, which may outlive a test's reference to the system.
  std::shared_ptr<std::vector<ScriptedJob>> jobs_ = std::make_shared<std::vector<ScriptedJob>>();
};

}  // namespace slide_rule::testing
