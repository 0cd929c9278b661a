#pragma once
// The printer-setup dialog: printer, paper size, paper source and
// orientation, opened on the current printer's applied settings.
class QWidget;

namespace slide_rule {

class TNkPrinterSetupDialog {
 public:
  explicit TNkPrinterSetupDialog(QWidget* parent);
  // Shows the dialog modally. OK makes the choice current and drops the
  // pending settings; Cancel changes nothing. True when OK was pressed.
  bool Execute();

 private:
  QWidget* parent_;
};

}  // namespace slide_rule
