#pragma once
// Removal of the one temporary file that has a name when SIGHUP, SIGINT or
// SIGTERM ends the process: an interrupted export leaves nothing behind.

#include <string>

namespace slide_rule {

// While it lives, the name (relative to the directory descriptor) is removed
// if one of those signals arrives; the signal then takes its earlier course
// (by default, the process ends with the signal's status). A signal the
// process ignores stays ignored. One pending name at a time per process:
// a second one waits until the first is released.
class PendingTemporaryName {
 public:
  PendingTemporaryName(int directoryFd, const std::string& name);
  ~PendingTemporaryName();
  PendingTemporaryName(const PendingTemporaryName&) = delete;
  PendingTemporaryName& operator=(const PendingTemporaryName&) = delete;
};

}  // namespace slide_rule
