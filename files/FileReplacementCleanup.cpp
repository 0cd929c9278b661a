#include "files/FileReplacementCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace slide_rule {
namespace {

// What a user or a session sends to end a command. (The file-size limit's
// SIGXFSZ is ignored while a file is written: its write fails instead.)
constexpr std::array<int, 3> kSignals = {SIGHUP, SIGINT, SIGTERM};

// Everything the handler reads is set up before `armed` turns true and left
// alone until it is false again; the mutex keeps a second name out meanwhile.
struct Registry {
  std::mutex owner;
  std::atomic<bool> armed{false};
  int directoryFd = -1;
  std::array<char, NAME_MAX + 1> name{};
  std::array<struct sigaction, kSignals.size()> previous{};
  std::array<bool, kSignals.size()> installed{};
};
Registry registry;

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flag");

// Async-signal-safe only: unlinkat, sigaction and raise. The signal stays
// blocked until the handler returns, so raise() delivers it afterwards with
// the earlier disposition restored.
extern "C" void RemovePendingName(int signal) {
  const int savedErrno = errno;
  if (registry.armed.exchange(false)) unlinkat(registry.directoryFd, registry.name.data(), 0);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signal) sigaction(signal, &registry.previous[i], nullptr);
  }
  raise(signal);
  errno = savedErrno;
}

}  // namespace

PendingTemporaryName::PendingTemporaryName(int directoryFd, const std::string& name) {
  if (name.size() >= registry.name.size()) throw std::length_error("temporary file name too long");
  registry.owner.lock();
  registry.directoryFd = directoryFd;
  std::memcpy(registry.name.data(), name.c_str(), name.size() + 1);
  registry.armed = true;
  struct sigaction action {};
  action.sa_handler = RemovePendingName;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &registry.previous[i]);
    registry.installed[i] = registry.previous[i].sa_handler != SIG_IGN;
    if (registry.installed[i]) sigaction(kSignals[i], &action, nullptr);
  }
}

PendingTemporaryName::~PendingTemporaryName() {
  registry.armed = false;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (registry.installed[i]) sigaction(kSignals[i], &registry.previous[i], nullptr);
  }
  registry.owner.unlock();
}

}  // namespace slide_rule
