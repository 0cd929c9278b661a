#pragma once
// The dialog in which the user gives the print server a password: the user
// name filled in, the password hidden, OK / キャンセル. Its widgets carry
// object names so that a test can operate it.

#include <optional>
#include <string>

#include "printing/access/PasswordPrompt.h"

class QWidget;

namespace slide_rule {

// Asks modally; none when the user cancels.
std::optional<Credentials> AskPassword(QWidget* parent, const std::string& user, const std::string& server);

// A prompt for the print system that asks over the active window.
PasswordPrompt WindowPasswordPrompt();

}  // namespace slide_rule
