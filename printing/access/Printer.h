#pragma once
// The printer object: the current printer of the print system with its
// applied settings, and at most one open print job with its page canvas.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/Canvas.h"
#include "printing/access/PrintSystem.h"

namespace slide_rule {

class TPrinter {
 public:
  explicit TPrinter(std::unique_ptr<PrintSystem> system);
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  PrintSystem& System() { return *system_; }

  // The current printer: the system's default printer at first use, then
  // the same queue until another is selected, also when the system's
  // printers or its default change (a job for a queue that has gone fails).
  // EPrinter when there is no default at first use.
  const std::string& PrinterName();
  // The settings the next job of the current printer uses.
  const PrinterSettings& Settings();
  // Makes the settings, as the driver validates them, the current printer's.
  void ApplySettings(const PrinterSettings& settings);
  // Makes another printer current with the given settings (validated).
  void SelectPrinter(const std::string& printer, const PrinterSettings& settings);

  // Counts the times the current printer was chosen (the default at first
  // use, or SelectPrinter); settings copied under an earlier count are stale.
  unsigned Generation() const { return generation_; }

  // The document name of the next job.
  std::string Title;

  // Opens a job titled Title on the current printer with its applied settings.
  void BeginDoc();
  // Ends the page and hands the job to the printer's queue.
  void EndDoc();
  // Cancels the open job, if any: nothing of it reaches the printer.
  void Abort();
  bool Printing() const { return job_ != nullptr; }

  // The open job's printable page in device pixels, and its canvas.
  int PageWidth();
  int PageHeight();
  Canvas& GetCanvas();

 private:
  void CheckNotPrinting() const;
  PrintJob& OpenJob();

  std::unique_ptr<PrintSystem> system_;
  std::optional<std::string> current_;
  PrinterSettings settings_;
  unsigned generation_ = 0;
  std::unique_ptr<PrintJob> job_;
};

}  // namespace slide_rule
