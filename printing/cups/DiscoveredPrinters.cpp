#include "printing/cups/DiscoveredPrinters.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/IppAddress.h"
#include "printing/cups/UriParts.h"

namespace slide_rule {
namespace {

// The instance name of a DNS-SD address ("Name._ipp._tcp.local" as its
// host, as libcups and the scheduler's dnssd backend write them); empty for
// any other address.
std::string ServiceInstance(const std::string& uri) {
  const std::optional<UriParts> parts = SeparateUri(uri);
  if (!parts) return {};
  const std::string& name = parts->host;
  const std::size_t type = name.rfind("._ipp");
  if (type == std::string::npos || name.find("._tcp", type) == std::string::npos) return {};
  return name.substr(0, type);
}

// cupsEnumDests's report of one printer: found, or gone (to be announced
// anew, on IPPS rather than IPP, say).
int Collect(void* data, unsigned flags, cups_dest_t* dest) {
  auto& found = *static_cast<std::vector<AnnouncedPrinter>*>(data);
  const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
  const char* info = cupsGetOption("printer-info", dest->num_options, dest->options);
  // libcups gives the instance name as the printer's description.
  const std::string instance = info && *info ? info : dest->name;
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&](const AnnouncedPrinter& printer) { return printer.instance == instance; }),
              found.end());
  if (!(flags & CUPS_DEST_FLAGS_REMOVED) && uri) found.push_back(AnnouncedPrinter{instance, uri});
  return 1;
}

struct DestOptionsFree {
  cups_dest_t& dest;
  ~DestOptionsFree() { cupsFreeOptions(dest.num_options, dest.options); }
};

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};

}  // namespace

std::vector<AnnouncedPrinter> BrowseAnnouncedPrinters() {
  std::vector<AnnouncedPrinter> found;
  // libcups keeps its server per thread. This thread's names none, so the
  // enumeration asks no scheduler for its default (a request the session's
  // deadlines would not bound); the queues are the session's to list.
  std::thread browser([&found] {
    cupsSetServer("/dev/null");
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, kBrowseMilliseconds, nullptr, CUPS_PRINTER_DISCOVERED, CUPS_PRINTER_DISCOVERED,
                  Collect, &found);
  });
  browser.join();
  return found;
}

std::vector<DiscoveredPrinter> NameDiscovered(const std::vector<CupsQueue>& queues,
                                              const std::vector<AnnouncedPrinter>& announced) {
  std::set<std::string> taken;
  std::set<std::string> queued;
  for (const CupsQueue& queue : queues) {
    taken.insert(queue.name);
    queued.insert(ServiceInstance(queue.deviceUri));
  }
  std::vector<DiscoveredPrinter> named;
  for (const AnnouncedPrinter& printer : announced) {
    if (printer.instance.empty() || queued.count(printer.instance) > 0) continue;
    std::string name = printer.instance;
    for (int n = 2; taken.count(name) > 0; ++n) name = printer.instance + " (" + std::to_string(n) + ")";
    taken.insert(name);
    named.push_back(DiscoveredPrinter{name, printer.serviceUri});
  }
  return named;
}

std::string ResolvedAddress(const DiscoveredPrinter& printer) {
  std::string name = printer.name;
  cups_dest_t dest{};
  dest.name = name.data();
  const DestOptionsFree options{dest};
  dest.num_options = cupsAddOption("device-uri", printer.serviceUri.c_str(), 0, &dest.options);
  // Resolving puts the printer's own address in its place; the connection
  // made to it is not the one the job's requests take.
  char resource[1024];
  int cancel = 0;
  const std::unique_ptr<http_t, HttpCloser> connection(cupsConnectDest(
      &dest, CUPS_DEST_FLAGS_DEVICE, kBrowseMilliseconds, &cancel, resource, sizeof resource, nullptr, nullptr));
  const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
  if (!uri || !IsPrinterAddress(uri) || !ServiceInstance(uri).empty()) {
    RefuseJob(printer.name, kNotOnNetworkCause, cupsLastErrorString());
  }
  return uri;
}

}  // namespace slide_rule
