#pragma once
// The form of the printer-setup dialog: printer, paper size, paper source and
// orientation of one printer, filled from the print system. Its widgets carry
// object names so that a test can operate it.
#include <string>

#include <QDialog>

#include "printing/access/PrintSystem.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace slide_rule {

class PrinterSetupForm : public QDialog {
 public:
  // Opens on `printer` with `settings`; choosing another printer shows that
  // printer's own settings, choosing `printer` again shows `settings`. A
  // printer may also be typed in by its name or address.
  PrinterSetupForm(PrintSystem& system, const std::string& printer, const PrinterSettings& settings, QWidget* parent);

  const std::string& ChosenPrinter() const { return shownPrinter_; }
  PrinterSettings ChosenSettings() const;

 private:
  // The printer's place in the printer box; -1 when it is not listed.
  int IndexOf(const std::string& printer) const;
  void ShowPrinter(const std::string& printer);
  // A name typed into the printer box: a listed printer's is shown as that
  // printer, any other as a printer not yet asked for.
  void ShowTyped(const QString& text);
  void ShowSettings(const PrinterSettings& settings);

  PrintSystem& system_;
  const std::string openedPrinter_;
  const PrinterSettings openedSettings_;
  std::string shownPrinter_;
  // What the shown printer started with in this dialog; kept where the user
  // leaves a choice alone.
  PrinterSettings shownSettings_;

  QComboBox* printerBox_;
  QComboBox* paperSizeBox_;
  QComboBox* paperSourceBox_;
  QGroupBox* orientationBox_;
  QRadioButton* portraitButton_;
  QRadioButton* landscapeButton_;
};

}  // namespace slide_rule
