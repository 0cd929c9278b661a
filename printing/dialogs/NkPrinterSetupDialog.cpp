#include "printing/dialogs/NkPrinterSetupDialog.h"

#include "printing/access/NkPrinters.h"
#include "printing/access/Printer.h"
#include "printing/dialogs/PrinterSetupForm.h"

namespace slide_rule {

TNkPrinterSetupDialog::TNkPrinterSetupDialog(QWidget* parent) : parent_(parent) {}

bool TNkPrinterSetupDialog::Execute(TNkPrinter& access, TPrinter& printer) {
  access.CheckNoPrinter();
  // Opened on the applied settings: landscape requested but not yet applied
  // does not show here.
  const std::string current = printer.PrinterName();
  PrinterSetupForm form(printer.System(), current, printer.Settings(), parent_);
  if (form.exec() != QDialog::Accepted) return false;
  printer.SelectPrinter(form.ChosenPrinter(), form.ChosenSettings());
  access.DropPendingSettings();
  return true;
}

}  // namespace slide_rule
