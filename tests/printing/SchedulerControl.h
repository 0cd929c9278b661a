#pragma once
// What a test does to the private scheduler itself (CupsFixture.cmake): stop
// it as a hung server would be, and count the requests it logged.

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/WaitUntil.h"

namespace slide_rule::testing {

inline std::filesystem::path SchedulerFolder() {
  const char* folder = std::getenv("SLIDE_RULE_CUPS_FOLDER");
  if (!folder) throw std::logic_error("SLIDE_RULE_CUPS_FOLDER is not set");
  return folder;
}

inline pid_t SchedulerPid() {
  pid_t pid = 0;
  std::ifstream(SchedulerFolder() / "cupsd.pid") >> pid;
  if (pid <= 0) throw std::logic_error("no scheduler pid");
  return pid;
}

// The scheduler stopped (SIGSTOP) for the holder's lifetime: it accepts
// connections and never answers, like a hung server.
class StoppedScheduler {
 public:
  StoppedScheduler() : pid_(SchedulerPid()) { kill(pid_, SIGSTOP); }
  ~StoppedScheduler() { Continue(); }
  StoppedScheduler(const StoppedScheduler&) = delete;
  StoppedScheduler& operator=(const StoppedScheduler&) = delete;
  void Continue() { kill(pid_, SIGCONT); }

 private:
  pid_t pid_;
};

// The requests the scheduler answered while `action` ran, from its access
// log: those of a job's submission (Create-Job, Send-Document) apart.
struct RequestCount {
  int others = 0;
  int submission = 0;
  std::string lines;  // for the failure message
};

namespace detail {

// A request the test itself makes, to find its place in the log.
inline void LogMarker(const std::string& name) {
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
  if (!http) throw std::runtime_error("cannot reach the scheduler");
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  httpClearFields(http);
  cupsGetFd(http, ("/" + name).c_str(), sink);
  close(sink);
  httpClose(http);
}

inline bool LogHas(const std::string& marker) {
  std::ifstream log(SchedulerFolder() / "log" / "access_log");
  for (std::string line; std::getline(log, line);) {
    if (line.find("/" + marker + " ") != std::string::npos) return true;
  }
  return false;
}

}  // namespace detail

inline RequestCount CountRequests(const std::function<void()>& action) {
  static int serial = 0;
  const std::string before = "count-marker-" + std::to_string(++serial);
  const std::string after = "count-marker-" + std::to_string(++serial);
  detail::LogMarker(before);
  action();
  detail::LogMarker(after);
  EXPECT_TRUE(WaitUntil([&] { return detail::LogHas(after); }, std::chrono::seconds(2)))
      << "the scheduler's access log lacks " << after;

  RequestCount count;
  bool inside = false;
  std::ifstream log(SchedulerFolder() / "log" / "access_log");
  for (std::string line; std::getline(log, line);) {
    if (line.find("/" + before + " ") != std::string::npos) {
      inside = true;
    } else if (line.find("/" + after + " ") != std::string::npos) {
      break;
    } else if (inside) {
      const bool submission =
          line.find(" Create-Job ") != std::string::npos || line.find(" Send-Document ") != std::string::npos;
      ++(submission ? count.submission : count.others);
      count.lines += line + "\n";
    }
  }
  return count;
}

}  // namespace slide_rule::testing
