#pragma once
// The Unix sockets of the test servers that stand in front of the private
// scheduler (FaultyProxy, PasswordGate).

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace slide_rule::testing {

// How often a waiting thread of a test server looks whether it stops.
inline constexpr int kServerPollMs = 20;

// A connection to the socket at `path`; -1 when there is none.
int ConnectTo(const std::filesystem::path& path);

// Whether `fd` has something to read within `ms` (or was closed).
bool Readable(int fd, int ms);

// A server listening on a Unix socket of its own: each client is served on
// a thread of its own by `serve`, which returns when it is done with the
// client or the server stops (Stopping()); the client is closed after. The
// server stops when it ends, waiting for every client's thread, and removes
// its socket. Throws when it cannot listen.
class UnixSocketServer {
 public:
  UnixSocketServer(std::filesystem::path socket, std::function<void(int client)> serve);
  ~UnixSocketServer();
  UnixSocketServer(const UnixSocketServer&) = delete;
  UnixSocketServer& operator=(const UnixSocketServer&) = delete;

  const std::filesystem::path& Socket() const { return socket_; }
  bool Stopping() const { return stopping_; }

 private:
  void Accept();

  std::filesystem::path socket_;
  std::function<void(int client)> serve_;
  std::atomic<bool> stopping_{false};
  int listener_ = -1;
  std::mutex mutex_;
  std::vector<std::thread> clients_;
  std::thread acceptor_;
};

}  // namespace slide_rule::testing
