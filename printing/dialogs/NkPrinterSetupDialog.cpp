#include "printing/dialogs/NkPrinterSetupDialog.h"

#include <vector>

#include "printing/access/NkPrinters.h"
#include "printing/access/Printer.h"
#include "printing/dialogs/PrinterSetupForm.h"

namespace slide_rule {
namespace {

// Runs `step`; a failure of the printer layer is kept as the text the error
// box would show, for the dialog to show instead.
template <class Step>
bool Succeeds(Step&& step, std::string& cause) {
  try {
    step();
    return true;
  } catch (const EPrinter& failure) {
    cause = failure.what();
  } catch (const ENkPrinter& failure) {
    cause = failure.what();
  }
  return false;
}

}  // namespace

TNkPrinterSetupDialog::TNkPrinterSetupDialog(QWidget* parent) : parent_(parent) {}

bool TNkPrinterSetupDialog::Execute(TNkPrinter& access, TPrinter& printer) {
  // Without a scheduler, or one without queues or a default, the dialog
  // still opens, telling why: a printer reached by its address needs none.
  // Opened on the applied settings: landscape requested but not yet applied
  // does not show here.
  // One action: a scheduler out of reach is asked once.
  const PrintAction action(printer.System());
  SetupOpening opening;
  opening.settings.orientation = kPortrait;
  printer.System().SearchNetwork();
  if (Succeeds([&] { opening.printers = access.PrinterNames(); }, opening.cause)) {
    opening.cause = printer.System().UnlistedCause();
    Succeeds(
        [&] {
          opening.printer = printer.PrinterName();
          opening.settings = printer.Settings();
        },
        opening.cause);
  }
  PrinterSetupForm form(printer.System(), opening, parent_);
  if (form.exec() != QDialog::Accepted) return false;
  printer.SelectPrinter(form.ChosenPrinter(), form.ChosenSettings());
  access.DropPendingSettings();
  return true;
}

}  // namespace slide_rule
