#pragma once
// The OK / キャンセル buttons of the program's dialogs, named "okButton" and
// "cancelButton" so that tests can press them.

class QDialog;
class QDialogButtonBox;

namespace slide_rule {

// New buttons that accept and reject `dialog`, OK the default; the caller
// places them in the dialog's layout.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace slide_rule
