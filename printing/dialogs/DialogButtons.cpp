/*
 * Gives a dialog its two closing buttons, whose roles turn clicks into the accepted and rejected
 * signals that end exec().
 */
#include "printing/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace slide_rule {

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
  // Has no parent until a layout in the dialog takes it in; till then the caller owns it.
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("キャンセル", QDialogButtonBox::RejectRole);
  ok->setObjectName("okButton");
  cancel->setObjectName("cancelButton");
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace slide_rule
