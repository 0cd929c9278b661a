#pragma once
// The printer-setup dialog: printer, paper size, paper source and
// orientation, opened on the current printer's applied settings.
class QWidget;

namespace slide_rule {

class TNkPrinter;
class TPrinter;

class TNkPrinterSetupDialog {
 public:
  explicit TNkPrinterSetupDialog(QWidget* parent);
  // Shows the dialog modally on the printer's applied settings. OK makes the
  // choice the printer's and drops the access object's pending settings;
  // Cancel changes nothing. True when OK was pressed. When the printers or
  // the current one cannot be told (no scheduler, no queue, no default), it
  // opens all the same, showing why, for a printer typed in by its address.
  bool Execute(TNkPrinter& access, TPrinter& printer);

 private:
  QWidget* parent_;
};

}  // namespace slide_rule
