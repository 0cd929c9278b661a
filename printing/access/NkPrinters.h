#pragma once
// The printer-access layer: one global object over the printer object, with
// the operations the window's printer steps use, pending settings, the two
// name lists and the ENkPrinter exceptions (PrinterErrors.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/PrintSystem.h"
#include "printing/access/PrinterErrors.h"

namespace slide_rule {

class TPrinter;

class TNkPrinter {
 public:
  explicit TNkPrinter(TPrinter& printer);

  // The print system under the printer object, for bracketing a user action.
  PrintSystem& System();

  void CheckNoPrinter();
  void SetOrientation(int orientation);
  void ApplySettings();
  int GetOrientation();
  int GetIndex();
  const std::vector<std::string>& PrinterNames();
  int GetPaperSizeIndex();
  const std::vector<std::string>& GetPaperSizeNames();
  void BeginDoc(const std::string& title);
  // The printable area of the open job's page in device pixels: width, height.
  std::pair<int, int> PageSize();
  Canvas& PrinterCanvas();
  void EndDoc();
  // Cancels the open job, if any: nothing of it reaches the printer.
  void AbortDoc();

  // Dropped by a confirmed setup dialog.
  void DropPendingSettings();

 private:
  // The pending settings, copied from the applied ones when none are pending;
  // a copy taken before the current printer was chosen afresh is dropped.
  PrinterSettings& Pending();
  // The current printer's papers for the paper operations, checked as `where`.
  std::vector<PaperSize> CurrentPapers(const char* where);

  TPrinter& printer_;
  std::optional<PrinterSettings> pending_;
  unsigned pendingGeneration_ = 0;
  bool pendingChanged_ = false;
  std::vector<std::string> printerNames_;
  std::vector<std::string> paperNames_;
};

// The process's printer-access object and the printer object under it,
// created at start before the window and released at exit.
class NkPrinterInstance {
 public:
  explicit NkPrinterInstance(std::unique_ptr<PrintSystem> system);
  ~NkPrinterInstance();
  NkPrinterInstance(const NkPrinterInstance&) = delete;
  NkPrinterInstance& operator=(const NkPrinterInstance&) = delete;
};

// The global objects; std::logic_error when no NkPrinterInstance exists.
TNkPrinter& NkPrinter();
TPrinter& Printer();

}  // namespace slide_rule
