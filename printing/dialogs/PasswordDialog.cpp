#include "printing/dialogs/PasswordDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string.h>

#include "printing/dialogs/DialogButtons.h"

namespace slide_rule {
namespace {

// Overwrites the text's buffer in place, up to its capacity (a shortened
// text keeps characters past its end), for every holder that shares it.
template <typename Text>
void WipeBuffer(const Text& text) {
  if (text.capacity() == 0) return;
  auto* data = const_cast<typename Text::value_type*>(text.constData());  // a buffer of its own, never a literal's
  explicit_bzero(data, static_cast<std::size_t>(text.capacity()) * sizeof *data);
}

// The edit's text as UTF-8, leaving no other copy: not the edit's own
// buffer, which it shares with text(), not its undo history, which
// setText() drops, and not the UTF-8 conversion's.
Secret TakeSecret(QLineEdit& edit) {
  const QString text = edit.text();
  edit.setText(QString());
  const QByteArray utf8 = text.toUtf8();
  Secret secret(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  WipeBuffer(utf8);
  WipeBuffer(text);
  return secret;
}

}  // namespace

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
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The password lives on only in the Secret, which the print system wipes
  // once it has been sent.
  Secret password = TakeSecret(*passwordEdit);
  if (accepted) given.emplace(Credentials{userEdit->text().toStdString(), std::move(password)});
  return given;
}

PasswordPrompt WindowPasswordPrompt() {
  return [](const std::string& user, const std::string& server) {
    return AskPassword(QApplication::activeWindow(), user, server);
  };
}

}  // namespace slide_rule
