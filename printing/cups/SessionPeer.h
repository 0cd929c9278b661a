#pragma once
// Whom a CupsSession talks to, and how failing to reach it is told: the
// scheduler that the client configuration names (CUPS_SERVER first), or a
// printer reached by its address (ipp://, ipps://), which is its own server.

#include <cups/cups.h>

#include <optional>
#include <string>

namespace slide_rule {

class SessionPeer {
 public:
  // The scheduler, looked up afresh at each connection.
  SessionPeer() = default;
  // The printer at `uri`; throws EPrinter naming it when the URI is none.
  explicit SessionPeer(const std::string& uri);

  // A connection made within `milliseconds`; none when it cannot be, with the
  // system's reason in `why`.
  http_t* Connect(int milliseconds, std::string& why) const;
  // The server's name, as messages and the password prompt show it.
  std::string Name() const;
  // The path of the printer's URI, which its requests are posted to; "/"
  // for the scheduler.
  const std::string& Resource() const;

  // Throw EPrinter: the peer cannot be reached in time or answers nothing
  // usable (`detail`: the system's reason, where there is one), or it asked
  // for a password that the user declined or it refused.
  [[noreturn]] void Unreachable(const std::string& detail = {}) const;
  [[noreturn]] void AuthenticationFailed() const;

 private:
  struct Address {
    std::string uri;
    std::string host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
    std::string resource;
  };
  std::optional<Address> address_;
};

}  // namespace slide_rule
