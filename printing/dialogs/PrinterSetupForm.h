#pragma once
// The form of the printer-setup dialog: printer, paper size, paper source,
// print quality (for a printer that offers IPP's) and orientation of one
// printer, filled from the print system. Its widgets carry
// object names so that a test can operate it.
#include <string>
#include <vector>

#include <QDialog>

#include "printing/access/PrintSystem.h"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace slide_rule {

// What the dialog opens on: the printers the system lists, the current
// printer with its applied settings, and why the system could not tell
// them (empty when it could), which the dialog shows above them.
struct SetupOpening {
  std::vector<std::string> printers;
  std::string printer;  // empty when none could be chosen
  PrinterSettings settings;
  std::string cause;
};

class PrinterSetupForm : public QDialog {
 public:
  // Opens on the opening's printer with its settings; choosing another
  // printer shows that printer's own settings, choosing the first again shows
  // them. A printer may also be typed in by its name or address.
  PrinterSetupForm(PrintSystem& system, const SetupOpening& opening, QWidget* parent);

  const std::string& ChosenPrinter() const { return shownPrinter_; }
  PrinterSettings ChosenSettings() const;

 private:
  // The printer's place in the printer box; -1 when it is not listed.
  int IndexOf(const std::string& printer) const;
  void ShowPrinter(const std::string& printer);
  // A name typed into the printer box: a listed printer's is shown as that
  // printer, any other as a printer not yet asked for.
  void ShowTyped(const QString& text);
  // A printer not yet asked for: nothing is asked of the system.
  void ShowUnasked(const std::string& printer);
  void ShowSettings(const PrinterSettings& settings);
  // The qualities offered, `current` chosen; their row only where there are any.
  void ShowQualities(const std::vector<int>& qualities, std::optional<int> current);

  PrintSystem& system_;
  const std::string openedPrinter_;
  const PrinterSettings openedSettings_;
  std::string shownPrinter_;
  // What the shown printer started with in this dialog; kept where the user
  // leaves a choice alone.
  PrinterSettings shownSettings_;

  QLabel* causeLabel_;
  QComboBox* printerBox_;
  QComboBox* paperSizeBox_;
  QComboBox* paperSourceBox_;
  QComboBox* qualityBox_;
  QFormLayout* fields_;
  QGroupBox* orientationBox_;
  QRadioButton* portraitButton_;
  QRadioButton* landscapeButton_;
};

}  // namespace slide_rule
