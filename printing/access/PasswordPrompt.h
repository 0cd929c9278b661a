#pragma once
// How a print system asks the user for a print server's password.
#include <functional>
#include <optional>
#include <string>

#include "printing/access/Secret.h"

namespace slide_rule {

struct Credentials {
  std::string user;
  Secret password;
};

// Asks the user for the password of `user` on `server`; none when the user
// declines. The user may give another user name.
using PasswordPrompt = std::function<std::optional<Credentials>(const std::string& user, const std::string& server)>;

}  // namespace slide_rule
