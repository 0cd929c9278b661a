/*
 * Stands between a client and the scheduler's socket, with Serve handling one connection. Serve
 * waits for a request's headers, then reads the current fault: a bad one is answered here and ends
 * the connection, while None and Delay relay bytes both ways over a new scheduler connection.
 * PassThrough returns true when a later request meets a bad fault, and Serve then looks at the
 * fault again. Waits on sockets are cut into kServerPollMs slices so that a stopping server is
 * noticed.
 */
#include "tests/printing/FaultyProxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <thread>

namespace slide_rule::testing {
namespace {

// The bytes of an IPP answer's start: version 2.0, successful-ok, request 1.
const std::string kIppHead("\x02\x00\x00\x00\x00\x00\x00\x01", 8);

}  // namespace

FaultyProxy::FaultyProxy(std::filesystem::path socket, std::filesystem::path scheduler, std::chrono::milliseconds delay)
    : scheduler_(std::move(scheduler)),
      delay_(delay),
      server_(std::move(socket), [this](int client) { Serve(client); }) {}

FaultyProxy::~FaultyProxy() = default;

void FaultyProxy::Serve(int client) {
  // Each request is answered as the fault is when it comes, on a connection
  // that passed requests through before too.
  std::string request;
  if (!AwaitRequest(client, request)) return;
  while (!server_.Stopping()) {
    // A single read of the atomic, so the check and the answer agree even if SetFault runs in
    // between.
    const ServerFault fault = fault_;
    if (fault != ServerFault::None && fault != ServerFault::Delay) {
      AnswerBadly(client, fault);
      return;
    }
    if (!PassThrough(client, request)) return;
  }
}

void FaultyProxy::AnswerBadly(int client, ServerFault fault) {
  switch (fault) {
    case ServerFault::Garbage: {
      std::string garbage;
      unsigned state = 12345;
      for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 24);
      }
      Send(client, garbage);
      // Holding the connection open gives the client silence to time out on instead of an end of
      // stream.
      Linger(client);
      return;
    }
    case ServerFault::EndlessStream: {
      Send(client, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n\r\n" + kIppHead);
      // Printer attribute groups, one after another, for ever.
      const std::string groups(65536, '\x04');
      while (!server_.Stopping()) {
        pollfd entry{client, POLLOUT, 0};
        if (poll(&entry, 1, kServerPollMs) <= 0) continue;
        // MSG_DONTWAIT keeps a client that stops reading from blocking this thread past a stop;
        // EAGAIN just polls again. A partial send does no harm, since the bytes are all alike.
        if (send(client, groups.data(), groups.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) return;
      }
      return;
    }
    case ServerFault::ShortBody:
    case ServerFault::GigabytePromise:
      Send(client, std::string("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: ") +
                       (fault == ServerFault::ShortBody ? "100000" : "1000000000") + "\r\n\r\n" + kIppHead);
      Linger(client);
      return;
    case ServerFault::None:
    case ServerFault::Delay: return;
  }
}

bool FaultyProxy::AwaitRequest(int client, std::string& request) {
  request.clear();
  std::array<char, 4096> buffer{};
  while (!server_.Stopping() && request.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(client, kServerPollMs)) continue;
    const ssize_t read = recv(client, buffer.data(), buffer.size(), 0);
    if (read <= 0) return false;
    request.append(buffer.data(), static_cast<std::size_t>(read));
  }
  // False also when the headers arrived just as the server stopped. Body bytes read along with the
  // headers stay in `request` and are forwarded with them.
  return !server_.Stopping();
}

void FaultyProxy::Send(int client, const std::string& bytes) { send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

void FaultyProxy::Linger(int client) {
  std::array<char, 4096> buffer{};
  while (!server_.Stopping()) {
    if (Readable(client, kServerPollMs) && recv(client, buffer.data(), buffer.size(), 0) <= 0) return;
  }
}

bool FaultyProxy::PassThrough(int client, std::string& request) {
  const int server = ConnectTo(scheduler_);
  if (server < 0) return false;
  send(server, request.data(), request.size(), MSG_NOSIGNAL);
  // The first answer bytes after the client has asked something are held back.
  bool asked = true;
  std::array<char, 65536> buffer{};
  std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
  while (!server_.Stopping()) {
    if (poll(ends.data(), ends.size(), kServerPollMs) <= 0) continue;
    for (std::size_t from = 0; from < ends.size(); ++from) {
      if (ends[from].revents == 0) continue;
      const ssize_t read = recv(ends[from].fd, buffer.data(), buffer.size(), 0);
      if (read <= 0) {
        close(server);
        return false;
      }
      const ServerFault fault = fault_;
      // Client bytes count as a new request only once the scheduler has answered; while `asked`
      // holds they are taken as the rest of the current one and still go through.
      if (from == 0 && !asked && fault != ServerFault::None && fault != ServerFault::Delay) {
        // A new request while the fault has changed: answered as it says.
        request.assign(buffer.data(), static_cast<std::size_t>(read));
        close(server);
        return true;
      }
      // Tested before `asked` is updated below, so only the first chunk of an answer waits.
      if (from == 1 && asked && fault == ServerFault::Delay) std::this_thread::sleep_for(delay_);
      asked = from == 0;
      send(ends[1 - from].fd, buffer.data(), static_cast<std::size_t>(read), MSG_NOSIGNAL);
    }
  }
  close(server);
  return false;
}

}  // namespace slide_rule::testing
