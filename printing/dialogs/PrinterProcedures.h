#pragma once
// The printer steps of the main window at start and on "プリンタ設定"
// (printing/access/PrintSlideRule.h has the one on "印刷"). Each runs its steps in a fixed order and lets any failure
// leave as an exception; what was done before the failure stays done. Each
// is one action on the print system, which it asks once.
#include <functional>
#include <string>

namespace slide_rule {

class TNkPrinter;
class TNkPrinterSetupDialog;

// The window's two read-only boxes: the current printer's and paper's names.
struct PrinterNameBoxes {
  std::function<void(const std::string&)> setPrinterName;
  std::function<void(const std::string&)> setPaperSizeName;
};

// Requests landscape (left pending) and shows the printer's and paper's names.
void ShowPrinterAtStart(TNkPrinter& printer, const PrinterNameBoxes& boxes);
// Runs the setup dialog, shows the names, re-imposes landscape.
void SetUpPrinter(TNkPrinter& printer, TNkPrinterSetupDialog& dialog, const PrinterNameBoxes& boxes);

}  // namespace slide_rule
