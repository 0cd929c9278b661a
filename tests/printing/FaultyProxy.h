#pragma once
// A print server that misbehaves, for the tests: a proxy on a Unix socket of
// its own in front of the private scheduler, which answers each request as
// its current fault says. Without a fault it passes every byte
// through, so the same server name leads to the real scheduler again.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "tests/printing/UnixSocketServer.h"

namespace slide_rule::testing {

enum class ServerFault {
  None,             // every byte passed to the scheduler and back
  Garbage,          // bytes that are no HTTP answer, then silence
  EndlessStream,    // an HTTP 200 header, then IPP bytes without end
  ShortBody,        // a header promising 100,000 bytes, 8 sent, then silence
  GigabytePromise,  // a header promising a gigabyte, 8 bytes sent, then silence
  Delay,            // the scheduler's answers, each held back `delay`
};

class FaultyProxy {
 public:
  // Listens at `socket`, passing through to the scheduler at `scheduler`.
  FaultyProxy(std::filesystem::path socket, std::filesystem::path scheduler, std::chrono::milliseconds delay);
  ~FaultyProxy();
  FaultyProxy(const FaultyProxy&) = delete;
  FaultyProxy& operator=(const FaultyProxy&) = delete;

  // For requests from now on.
  void SetFault(ServerFault fault) { fault_ = fault; }
  const std::filesystem::path& Socket() const { return server_.Socket(); }

 private:
  void Serve(int client);
  void AnswerBadly(int client, ServerFault fault);
  // Passes the request received and what follows through, until the
  // connection ends (false) or a request comes while the fault is one that
  // answers badly (true; the request's start in `request`).
  bool PassThrough(int client, std::string& request);
  // Reads what the client sends until it has sent a request's headers.
  bool AwaitRequest(int client, std::string& request);
  void Send(int client, const std::string& bytes);
  // Until the client closes or the proxy stops.
  void Linger(int client);

  std::filesystem::path scheduler_;
  std::chrono::milliseconds delay_;
  std::atomic<ServerFault> fault_{ServerFault::None};
  // Last: its clients' threads end before the rest.
  UnixSocketServer server_;
};

}  // namespace slide_rule::testing
