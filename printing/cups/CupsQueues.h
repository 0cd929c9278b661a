#pragma once
// The queues of the CUPS scheduler, as the scheduler lists them, and the
// user's default among them.

#include <optional>
#include <string>
#include <vector>

namespace slide_rule {

class CupsSession;

struct CupsQueue {
  std::string name;
  bool acceptingJobs = false;
  // The scheduler's own default destination.
  bool schedulersDefault = false;
  // orientation-requested-default: 3 portrait, 4 landscape, 5 reverse
  // landscape, 6 reverse portrait; none when the queue sets no default.
  std::optional<int> orientationDefault;
  // Stopped (printer-state 5): jobs wait until the queue is started again.
  bool stopped = false;
  // Why, as the scheduler tells it: printer-state-message, else the
  // printer-state-reasons other than "none".
  std::string stateMessage;
  std::vector<std::string> stateReasons;
  // When the queue's settings (its PPD among them) last changed; 0 unknown.
  int configChanged = 0;
  // Where the scheduler sends its jobs (an IPP printer's address, say).
  std::string deviceUri;
};

// What the scheduler says of the queue's state: its message, else its
// reasons; empty when it says nothing.
std::string StateOf(const CupsQueue& queue);

// The scheduler's resource of a queue, "/printers/NAME", with every byte of
// the name but letters, digits and "-._~" percent-encoded.
std::string QueueResource(const std::string& queue);

// The scheduler is this machine's (a socket, or localhost): its queues'
// device addresses are this machine's too.
bool SchedulerIsLocal();

// The queue's printer-uri, as IPP requests name it.
std::string PrinterUri(const std::string& queue);

// Every printer and class, in the scheduler's order: one request. Throws
// EPrinter when the scheduler cannot be reached.
std::vector<CupsQueue> CupsQueues(CupsSession& session);

// The user's default destination (LPDEST, PRINTER, lpoptions) when it is a
// queue, otherwise the scheduler's default, if any; instances count as their
// queue. At most one request.
std::optional<std::string> CupsDefaultQueue(CupsSession& session, const std::vector<CupsQueue>& queues);

}  // namespace slide_rule
