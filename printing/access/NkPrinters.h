#pragma once
// The printer-access layer: an object over the printer object, with the
// operations the window's printer steps use, pending settings, the two name
// lists and the ENkPrinter exceptions (PrinterErrors.h).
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
  // The printer object itself, for the setup dialog.
  TPrinter& Printer() { return printer_; }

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

// A printer-access object and the printer object under it, over their print
// system. The window's main makes one before the window and hands its access
// object down; it is released after the window.
class NkPrinterInstance {
 public:
  explicit NkPrinterInstance(std::unique_ptr<PrintSystem> system);
  ~NkPrinterInstance();
  NkPrinterInstance(const NkPrinterInstance&) = delete;
  NkPrinterInstance& operator=(const NkPrinterInstance&) = delete;

  TNkPrinter& NkPrinter() { return *access_; }
  TPrinter& Printer() { return *printer_; }

 private:
  // Declared in the order of their making: the access object, which refers
  // to the printer object, ends first.
  std::unique_ptr<TPrinter> printer_;
  std::unique_ptr<TNkPrinter> access_;
};

}  // namespace slide_rule
