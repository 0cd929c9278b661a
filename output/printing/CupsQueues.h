#pragma once
// The queues of the CUPS scheduler that the client configuration names
// (CUPS_SERVER first), as the scheduler lists them.

#include <optional>
#include <string>
#include <vector>

namespace slide_rule {

struct CupsQueue {
  std::string name;
  bool acceptingJobs = false;
  // orientation-requested-default: 3 portrait, 4 landscape, 5 reverse
  // landscape, 6 reverse portrait; none when the queue sets no default.
  std::optional<int> orientationDefault;
};

// Every printer and class, in the scheduler's order; empty when the scheduler
// cannot be reached.
std::vector<CupsQueue> CupsQueues();

// The user's default destination (LPDEST, PRINTER, lpoptions) when it is a
// queue, otherwise the scheduler's default, if any; instances count as their queue.
std::optional<std::string> CupsDefaultQueue(const std::vector<CupsQueue>& queues);

}  // namespace slide_rule
