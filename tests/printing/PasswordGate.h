#pragma once
// A print server that asks for a password, for the tests: a proxy on a Unix
// socket of its own in front of the private scheduler (which asks for none).
// A job's requests (those for a queue, "POST /printers/...") without the
// expected Basic credentials are answered 401, as a scheduler answers them;
// everything else passes through, the credentials taken out. The gate holds
// the credentials it expects masked and wipes what it reads of a request once
// passed on, so that it keeps no copy of the password in this process.

#include <atomic>
#include <filesystem>
#include <string_view>

#include "tests/printing/UnixSocketServer.h"
#include "tests/support/ProcessMemory.h"

namespace slide_rule::testing {

class PasswordGate {
 public:
  // `credentials`: the Authorization value expected ("Basic " and the
  // Base64 of "user:password"); none is taken when `admit` is false.
  PasswordGate(std::filesystem::path socket, std::filesystem::path scheduler, MaskedBytes credentials, bool admit);
  ~PasswordGate();
  PasswordGate(const PasswordGate&) = delete;
  PasswordGate& operator=(const PasswordGate&) = delete;

  const std::filesystem::path& Socket() const { return server_.Socket(); }
  // A job's requests that came with the expected credentials and were passed on.
  int Admitted() const { return admitted_; }

 private:
  class Connection;

  void Serve(int client);
  // Whether a request's head carries the expected credentials.
  bool Authorized(std::string_view head) const;

  std::filesystem::path scheduler_;
  MaskedBytes credentials_;
  bool admit_;
  std::atomic<int> admitted_{0};
  // Last: its clients' threads end before the rest.
  UnixSocketServer server_;
};

}  // namespace slide_rule::testing
