#include "printing/dialogs/PasswordDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "printing/dialogs/DialogButtons.h"

namespace slide_rule {

std::optional<Credentials> AskPassword(QWidget* parent, const std::string& user, const std::string& server) {
  QDialog dialog(parent);
  dialog.setObjectName("passwordDialog");
  dialog.setWindowTitle("パスワードの入力");
  auto* message = new QLabel(QString::fromStdString("プリンタ サーバ " + server + " のパスワードを入力してください"));
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  auto* userEdit = new QLineEdit(QString::fromStdString(user));
  userEdit->setObjectName("userEdit");
  auto* passwordEdit = new QLineEdit;
  passwordEdit->setObjectName("passwordEdit");
  passwordEdit->setEchoMode(QLineEdit::Password);

  QDialogButtonBox* buttons = OkCancelButtons(dialog);

  auto* fields = new QFormLayout;
  fields->addRow("ユーザ名", userEdit);
  fields->addRow("パスワード", passwordEdit);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(message);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  passwordEdit->setFocus();

  std::optional<Credentials> given;
  if (dialog.exec() == QDialog::Accepted) {
    given = Credentials{userEdit->text().toStdString(), passwordEdit->text().toStdString()};
  }
  // The password lives on only in what the print system wipes after use.
  passwordEdit->clear();
  return given;
}

PasswordPrompt WindowPasswordPrompt() {
  return [](const std::string& user, const std::string& server) {
    return AskPassword(QApplication::activeWindow(), user, server);
  };
}

}  // namespace slide_rule
