#include "tests/printing/PasswordGate.h"

#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/printing/UnixSocketServer.h"

namespace slide_rule::testing {
namespace {

const std::string_view kRefusal =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kAuthorization = "\r\nAuthorization: ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

void Send(int fd, std::string_view bytes) { send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// A header's value in a request's head ("" when it has none).
std::string_view HeaderValue(std::string_view head, std::string_view name) {
  const std::string field = "\r\n" + std::string(name) + ": ";
  const std::size_t at = head.find(field);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + field.size();
  return head.substr(start, head.find(kLineEnd, start) - start);
}

// What the client has sent and the gate not yet passed on. What is passed
// on is wiped at once.
class Inbound {
 public:
  Inbound() = default;
  ~Inbound() { explicit_bzero(bytes_.data(), bytes_.size()); }
  Inbound(const Inbound&) = delete;
  Inbound& operator=(const Inbound&) = delete;

  // Reads what the client has sent; false when it has closed.
  bool Receive(int client) {
    if (used_ == bytes_.size()) return false;  // a head larger than any request's
    const ssize_t got = recv(client, bytes_.data() + used_, bytes_.size() - used_, 0);
    if (got <= 0) return false;
    used_ += static_cast<std::size_t>(got);
    return true;
  }
  std::string_view View() const { return {bytes_.data(), used_}; }
  void Consume(std::size_t count) {
    std::memmove(bytes_.data(), bytes_.data() + count, used_ - count);
    explicit_bzero(bytes_.data() + used_ - count, count);
    used_ -= count;
  }

 private:
  std::array<char, 1 << 16> bytes_{};
  std::size_t used_ = 0;
};

}  // namespace

// One client's connection: its requests read part by part (head, then a
// body of known length or in chunks), each passed on to the scheduler.
class PasswordGate::Connection {
 public:
  Connection(PasswordGate& gate, int client, int server) : gate_(gate), client_(client), server_(server) {}

  // Passes on every complete part received; false once a request is refused.
  bool PassOn() {
    for (;;) {
      const std::string_view view = inbound_.View();
      if (part_ == Part::Head) {
        const std::size_t end = view.find(kHeadEnd);
        if (end == std::string_view::npos) return true;
        if (!PassHead(view.substr(0, end + kHeadEnd.size()))) return false;
        inbound_.Consume(end + kHeadEnd.size());
      } else if (part_ == Part::Data) {
        const std::size_t count = std::min(left_, view.size());
        if (count == 0) return true;
        Send(server_, view.substr(0, count));
        inbound_.Consume(count);
        left_ -= count;
        if (left_ == 0) part_ = chunked_ ? Part::ChunkSize : Part::Head;
      } else {
        const std::size_t end = view.find(kLineEnd);
        if (end == std::string_view::npos) return true;
        const std::string_view line = view.substr(0, end);
        Send(server_, view.substr(0, end + kLineEnd.size()));
        NextAfterLine(line);
        inbound_.Consume(end + kLineEnd.size());
      }
    }
  }

  Inbound& inbound() { return inbound_; }

 private:
  enum class Part { Head, Data, ChunkSize, Trailer };

  bool PassHead(std::string_view head) {
    if (head.starts_with("POST /printers/")) {
      if (!gate_.Authorized(head)) {
        Send(client_, kRefusal);
        return false;
      }
      ++gate_.admitted_;
    }
    // The scheduler behind asks for no password: the credentials stop here.
    const std::size_t authorization = head.find(kAuthorization);
    if (authorization == std::string_view::npos) {
      Send(server_, head);
    } else {
      const std::size_t lineEnd = head.find(kLineEnd, authorization + kLineEnd.size());
      Send(server_, head.substr(0, authorization));
      Send(server_, head.substr(lineEnd));
    }
    chunked_ = HeaderValue(head, "Transfer-Encoding") == "chunked";
    left_ = std::strtoul(std::string(HeaderValue(head, "Content-Length")).c_str(), nullptr, 10);
    part_ = chunked_ ? Part::ChunkSize : (left_ > 0 ? Part::Data : Part::Head);
    return true;
  }

  void NextAfterLine(std::string_view line) {
    if (part_ == Part::Trailer) {
      if (line.empty()) part_ = Part::Head;
      return;
    }
    left_ = std::strtoul(std::string(line).c_str(), nullptr, 16);
    part_ = left_ == 0 ? Part::Trailer : Part::Data;
    left_ += left_ == 0 ? 0 : kLineEnd.size();  // the chunk's own line end
  }

  PasswordGate& gate_;
  int client_;
  int server_;
  Inbound inbound_;
  Part part_ = Part::Head;
  bool chunked_ = false;
  std::size_t left_ = 0;
};

PasswordGate::PasswordGate(std::filesystem::path socket, std::filesystem::path scheduler, MaskedBytes credentials,
                           bool admit)
    : scheduler_(std::move(scheduler)),
      credentials_(std::move(credentials)),
      admit_(admit),
      server_(std::move(socket), [this](int client) { Serve(client); }) {}

PasswordGate::~PasswordGate() = default;

void PasswordGate::Serve(int client) {
  const int server = ConnectTo(scheduler_);
  if (server < 0) return;
  Connection connection(*this, client, server);
  std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
  std::array<char, 65536> answer{};
  bool refused = false;
  while (!server_.Stopping()) {
    if (poll(ends.data(), ends.size(), kServerPollMs) <= 0) continue;
    if (ends[1].revents != 0) {
      const ssize_t got = recv(server, answer.data(), answer.size(), 0);
      if (got <= 0) break;
      if (!refused) Send(client, {answer.data(), static_cast<std::size_t>(got)});
    }
    if (ends[0].revents != 0) {
      if (!connection.inbound().Receive(client)) break;
      // After a refusal the rest of the request is read and dropped, until
      // the client closes the connection to try again.
      if (refused) {
        connection.inbound().Consume(connection.inbound().View().size());
      } else {
        refused = !connection.PassOn();
      }
    }
  }
  close(server);
}

bool PasswordGate::Authorized(std::string_view head) const {
  const std::string_view value = HeaderValue(head, "Authorization");
  return admit_ && value.size() == credentials_.size() && credentials_.IsAt(value.data());
}

}  // namespace slide_rule::testing
