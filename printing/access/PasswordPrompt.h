#pragma once
// How a print system asks the user for a print server's password.
#include <functional>
#include <optional>
#include <string>

namespace slide_rule {

struct Credentials {
  std::string user;
  std::string password;
};

// Asks the user for the password of `user` on `server`; none when the user
// declines. The user may give another user name.
using PasswordPrompt = std::function<std::optional<Credentials>(const std::string& user, const std::string& server)>;

}  // namespace slide_rule
