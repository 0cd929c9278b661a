#include "printing/dialogs/PrinterProcedures.h"

#include <stdexcept>
#include <vector>

#include "printing/access/NkPrinters.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"

namespace slide_rule {
namespace {

// One entry of a name list; the list may have shrunk since its index was taken.
const std::string& Entry(const std::vector<std::string>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw std::out_of_range("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  return list[static_cast<std::size_t>(index)];
}

// The printer's name box before the paper's: a failure at the paper leaves
// the printer's name shown.
void ShowNames(TNkPrinter& printer, const PrinterNameBoxes& boxes) {
  const int i = printer.GetIndex();
  boxes.setPrinterName(Entry(printer.PrinterNames(), i));
  const int j = printer.GetPaperSizeIndex();
  boxes.setPaperSizeName(Entry(printer.GetPaperSizeNames(), j));
}

}  // namespace

void ShowPrinterAtStart(TNkPrinter& printer, const PrinterNameBoxes& boxes) {
  const PrintAction action(printer.System());
  // Landscape stays pending: the first print or setup applies it.
  printer.SetOrientation(kLandscape);
  ShowNames(printer, boxes);
}

void SetUpPrinter(TNkPrinter& printer, TNkPrinterSetupDialog& dialog, const PrinterNameBoxes& boxes) {
  const PrintAction action(printer.System());
  // The boxes are refilled after Cancel too: the system's printers may have changed.
  dialog.Execute(printer, printer.Printer());
  ShowNames(printer, boxes);
  if (printer.GetOrientation() != kLandscape) {
    printer.SetOrientation(kLandscape);
    printer.ApplySettings();
  }
}

}  // namespace slide_rule
