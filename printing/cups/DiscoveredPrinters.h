#pragma once
// Printers that announce themselves on the network by DNS-SD (IPP
// Everywhere printers, printer applications) and have no queue: the
// "temporary" destinations that cupsEnumDests finds. Each is listed by its
// DNS-SD instance name and printed to as a printer reached by its address.

#include <string>
#include <vector>

#include "printing/cups/CupsQueues.h"

namespace slide_rule {

// How long a search of the network may take; one per user action at most.
inline constexpr int kBrowseMilliseconds = 1000;

// A printer as DNS-SD announces it: its instance name ("Office Printer")
// and the address libcups resolves ("ipps://Office%20Printer._ipps._tcp.local/").
struct AnnouncedPrinter {
  std::string instance;
  std::string serviceUri;
};

// A printer to list: its name, unique among the queues and the others.
struct DiscoveredPrinter {
  std::string name;
  std::string serviceUri;
};

// The printers announced now, as found within kBrowseMilliseconds; none
// where no DNS-SD responder answers. Asks no scheduler.
std::vector<AnnouncedPrinter> BrowseAnnouncedPrinters();

// The announced printers that are not already a queue (a queue whose device
// is the same service), in their order, each named by its instance name;
// a name a queue or an earlier one has is followed by " (2)", " (3)", ...
std::vector<DiscoveredPrinter> NameDiscovered(const std::vector<CupsQueue>& queues,
                                              const std::vector<AnnouncedPrinter>& announced);

// The printer's address (ipp:// or ipps:// with its host and port), as DNS-SD
// resolves it now. Throws EPrinter naming the printer when it cannot be
// resolved.
std::string ResolvedAddress(const DiscoveredPrinter& printer);

}  // namespace slide_rule
