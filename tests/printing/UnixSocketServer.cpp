/*
 * Connects to and serves Unix stream sockets. The constructor listens before it starts the
 * accepting thread, which gives each connection a thread that runs the callback and then closes
 * the descriptor. The destructor sets a shared flag, joins the threads and only then removes the
 * socket file.
 */
#include "tests/printing/UnixSocketServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace slide_rule::testing {
namespace {

sockaddr_un AddressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The terminating zero must fit too: with Linux's 108-byte sun_path, 107 bytes pass and 108
  // throw.
  if (text.size() >= sizeof address.sun_path) throw std::logic_error("socket path too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

}  // namespace

int ConnectTo(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

bool Readable(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  // A timeout (0) and a failed poll (-1) both give false.
  return poll(&entry, 1, ms) > 0;
}

UnixSocketServer::UnixSocketServer(std::filesystem::path socket, std::function<void(int client)> serve)
    : socket_(std::move(socket)), serve_(std::move(serve)) {
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(socket_);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0) {
    // Saved first because close() may overwrite errno.
    const int error = errno;
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("cannot listen at " + socket_.string() + ": " + std::strerror(error));
  }
  acceptor_ = std::thread([this] { Accept(); });
}

UnixSocketServer::~UnixSocketServer() {
  stopping_ = true;
  // Once the acceptor has ended, clients_ can no longer grow, so the loop needs no lock.
  acceptor_.join();
  for (std::thread& client : clients_) client.join();
  close(listener_);
  std::filesystem::remove(socket_);
}

void UnixSocketServer::Accept() {
  while (!stopping_) {
    // The timeout brings the loop back to stopping_; accept4 alone could block with no client
    // coming.
    if (!Readable(listener_, kServerPollMs)) continue;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    const std::lock_guard lock(mutex_);
    clients_.emplace_back([this, client] {
      serve_(client);
      close(client);
    });
  }
}

}  // namespace slide_rule::testing
