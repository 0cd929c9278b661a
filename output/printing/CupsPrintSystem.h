#pragma once
// The print system over CUPS (the scheduler named by CUPS_SERVER or the
// client configuration): queues as printers, PPD options as papers and
// sources, and jobs drawn into an unnamed temporary PDF that is streamed to
// the queue at Submit.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "output/printing/PrintSystem.h"

namespace slide_rule {

class Typeface;

struct Credentials {
  std::string user;
  std::string password;
};

// Asks the user for the password of `user` on `server`; none when the user
// declines. The user may give another user name.
using PasswordPrompt =
    std::function<std::optional<Credentials>(const std::string& user, const std::string& server)>;

// Jobs draw their texts in `face`, which must outlive the system. Without a
// prompt every request for a password is declined.
std::unique_ptr<PrintSystem> MakeCupsPrintSystem(Typeface& face, PasswordPrompt prompt = {});

}  // namespace slide_rule
