#include "printing/cups/CupsPrintSystem.h"

#include <QGuiApplication>

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/CupsPpd.h"
#include "printing/cups/CupsPrintJob.h"
#include "printing/cups/CupsQueues.h"
#include "printing/cups/CupsSession.h"
#include "printing/cups/DiscoveredPrinters.h"
#include "printing/cups/IppAddress.h"
#include "printing/cups/IppDevice.h"
#include "printing/cups/IppRasterJob.h"

namespace slide_rule {
namespace {

// orientation-requested: only the landscape values turn the page.
int OrientationOf(const CupsQueue* queue) {
  if (queue && queue->orientationDefault && (*queue->orientationDefault == 4 || *queue->orientationDefault == 5)) {
    return kLandscape;
  }
  return kPortrait;
}

PrinterSettings DefaultsOf(const CupsQueue* queue, const Ppd& ppd) {
  PrinterSettings settings;
  settings.orientation = OrientationOf(queue);
  if (ppd) {
    if (!ppd->papers.empty()) settings.paperSize = ppd->defaultPaper;
    if (!ppd->sources.empty()) settings.paperSource = ppd->defaultSource;
  }
  return settings;
}

// Refuses a job for a queue that has gone, turns jobs away or is stopped
// (its jobs would wait unseen).
void CheckTakesJobs(const std::string& name, const CupsQueue* queue) {
  if (!queue) RefuseJob(name, kQueueGoneCause);
  if (!queue->acceptingJobs) RefuseJob(name, kQueueRejectingCause, StateOf(*queue));
  if (queue->stopped) RefuseJob(name, kQueueStoppedCause, StateOf(*queue));
}

class CupsPrintSystem : public PrintSystem {
 public:
  CupsPrintSystem(Typeface& face, PasswordPrompt prompt) : face_(face), session_(std::move(prompt)) {}

  void BeginAction() override {
    if (actions_++ == 0) Forget();
    session_.BeginAction();
  }

  // Each call outside an action is one of its own.
  void EndAction() override {
    session_.EndAction();
    if (--actions_ == 0) Forget();
  }

  void SearchNetwork() override {
    const PrintAction action(*this);
    Search();
  }

  std::vector<std::string> PrinterNames() override {
    const PrintAction action(*this);
    std::vector<std::string> names;
    std::exception_ptr unlisted;
    try {
      for (const CupsQueue& queue : Queues()) names.push_back(queue.name);
    } catch (const EPrinter&) {
      unlisted = std::current_exception();
    }
    for (const DiscoveredPrinter& printer : Discovered()) names.push_back(printer.name);
    names.insert(names.end(), addresses_.begin(), addresses_.end());
    // Printers found on the network or reached by their addresses need no
    // scheduler: without one they are listed alone, and stay usable.
    if (unlisted && names.empty()) std::rethrow_exception(unlisted);
    return names;
  }

  std::string UnlistedCause() override {
    const PrintAction action(*this);
    try {
      Queues();
      return {};
    } catch (const EPrinter& failure) {
      return failure.what();
    }
  }

  std::optional<std::string> DefaultPrinter() override {
    const PrintAction action(*this);
    if (!defaultQueue_) defaultQueue_ = CupsDefaultQueue(session_, Queues());
    return *defaultQueue_;
  }

  std::vector<PaperSize> PaperSizes(const std::string& printer) override {
    const PrintAction action(*this);
    std::vector<PaperSize> papers;
    if (const Ppd ppd = PpdOf(printer)) {
      for (const PpdPaper& paper : ppd->papers) papers.push_back(paper.paper);
    }
    return papers;
  }

  std::vector<PaperSize> PaperSources(const std::string& printer) override {
    const PrintAction action(*this);
    const Ppd ppd = PpdOf(printer);
    return ppd ? ppd->sources : std::vector<PaperSize>{};
  }

  std::vector<int> PrintQualities(const std::string& printer) override {
    const PrintAction action(*this);
    const IppDevice* device = DeviceOf(printer, true);
    return device ? device->qualities : std::vector<int>{};
  }

  PrinterSettings DefaultSettings(const std::string& printer) override {
    const PrintAction action(*this);
    if (const IppDevice* device = DeviceOf(printer, true)) return AddressDefaults(*device);
    return DefaultsOf(FindQueue(printer), PpdOf(printer));
  }

  PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) override {
    const PrintAction action(*this);
    if (const IppDevice* device = DeviceOf(printer, false)) return AddressChecked(*device, settings);
    const Ppd ppd = PpdOf(printer);
    return Checked(settings, DefaultsOf(FindQueue(printer), ppd), ppd);
  }

  std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                     const std::string& title) override {
    const PrintAction action(*this);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      throw std::logic_error("Printing needs a QGuiApplication");
    }
    if (const std::optional<std::string> address = AddressOf(printer)) {
      return std::make_unique<IppRasterJob>(face_,
                                            AddressJob(printer, title, Device(*address, *address == printer), settings),
                                            AddressSink(PrinterSession(*address)));
    }
    const CupsQueue* queue = FindQueue(printer);
    CheckTakesJobs(printer, queue);
    // A queue without a PPD on a printer that takes PWG raster or URF passes
    // the printer's own raster on unchanged.
    if (const IppDevice* device = DeviceOf(printer, true)) {
      return std::make_unique<IppRasterJob>(face_, AddressJob(printer, title, *device, settings),
                                            QueueSink(session_, printer));
    }
    const Ppd ppd = PpdOf(printer);
    const PrinterSettings checked = Checked(settings, DefaultsOf(queue, ppd), ppd);
    const PpdPaper* paper = JobPaper(printer, ppd, settings, checked);
    const JobPage page = PageOf(printer, ppd, paper, checked.orientation.value_or(kPortrait));
    JobOptions options;
    if (paper) options.emplace_back("PageSize", paper->paper.key);
    if (checked.paperSource) options.emplace_back("InputSlot", *checked.paperSource);
    return std::make_unique<CupsPrintJob>(session_, face_, printer, title, page, std::move(options));
  }

 private:
  void Forget() {
    queues_.reset();
    listingFailure_ = nullptr;
    defaultQueue_.reset();
    checkedPpds_.clear();
    queuePpds_.clear();
    devices_.clear();
    discovered_.reset();
    searched_ = false;
  }

  void Search() {
    if (searched_) return;
    searched_ = true;
    announced_ = BrowseAnnouncedPrinters();
    discovered_.reset();
  }

  // The printers the last search found that are no queue, named once per
  // action against the queues. A name that now stands for another printer,
  // or for none, is resolved anew.
  const std::vector<DiscoveredPrinter>& Discovered() {
    if (discovered_) return *discovered_;
    std::vector<CupsQueue> queues;
    try {
      queues = Queues();
    } catch (const EPrinter&) {
      // No scheduler to answer: no queue takes a name.
    }
    discovered_ = NameDiscovered(queues, announced_);
    std::erase_if(resolved_, [&](const auto& entry) {
      return std::none_of(discovered_->begin(), discovered_->end(), [&](const DiscoveredPrinter& printer) {
        return printer.name == entry.first && printer.serviceUri == entry.second.serviceUri;
      });
    });
    for (const DiscoveredPrinter& printer : *discovered_) everDiscovered_.insert(printer.name);
    return *discovered_;
  }

  // The address of a printer without a PPD that is no queue: one named by
  // its address, or one announced on the network. None for any other name.
  // Throws EPrinter for a printer found on the network before that is no
  // longer announced or cannot be resolved.
  std::optional<std::string> AddressOf(const std::string& printer) {
    if (IsPrinterAddress(printer)) return printer;
    if (QueueOf(printer)) return std::nullopt;
    // Resolved once for the run (libcups takes seconds to): one that has
    // gone since fails to connect, with that cause.
    if (const auto known = resolved_.find(printer); known != resolved_.end()) return known->second.address;
    // Only a name a search has listed can be one (the user picks it from
    // the list), so no other name costs a search.
    if (everDiscovered_.count(printer) == 0) return std::nullopt;
    // Searched for again first: resolving one that is no longer announced
    // would take libcups longer still.
    Search();
    const std::vector<DiscoveredPrinter>& discovered = Discovered();
    const auto found = std::find_if(discovered.begin(), discovered.end(),
                                    [&](const DiscoveredPrinter& d) { return d.name == printer; });
    if (found == discovered.end()) RefuseJob(printer, kNotOnNetworkCause);
    return resolved_.insert_or_assign(printer, Resolved{found->serviceUri, ResolvedAddress(*found)})
        .first->second.address;
  }

  // A printer at an address: what it says of itself, asked once per action.
  // One named by its address that answers is listed among the printers from
  // then on.
  const IppDevice& Device(const std::string& address, bool named) {
    if (const auto known = devices_.find(address); known != devices_.end()) return *known->second;
    auto device = std::make_shared<const IppDevice>(ReadIppDevice(PrinterAttributes(PrinterSession(address)).get()));
    if (named && std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end()) {
      addresses_.push_back(address);
    }
    return *devices_.emplace(address, std::move(device)).first->second;
  }

  // The connection to a printer at its address, kept as the scheduler's is.
  CupsSession& PrinterSession(const std::string& address) {
    if (const auto known = printers_.find(address); known != printers_.end()) return *known->second;
    auto session = std::make_unique<CupsSession>(session_, address);
    return *printers_.emplace(address, std::move(session)).first->second;
  }

  // The device of a printer without a PPD: one named by its address or
  // found on the network, or a queue without a PPD (a raw queue) whose
  // device is an IPP printer of this machine's scheduler; none for a queue
  // with a PPD. Asked `quietly` (to list its papers), a printer that does
  // not answer has none; a queue's never throws, and prints as it did
  // without its device.
  const IppDevice* DeviceOf(const std::string& printer, bool quietly) {
    const CupsQueue* queue = QueueOf(printer);
    if (queue && (!IsPrinterAddress(queue->deviceUri) || !SchedulerIsLocal() || QueuePpd(printer))) return nullptr;
    try {
      const std::optional<std::string> address = queue ? queue->deviceUri : AddressOf(printer);
      return address ? &Device(*address, *address == printer) : nullptr;
    } catch (const EPrinter&) {
      if (!quietly && !queue) throw;
      return nullptr;
    }
  }

  // A listing that failed fails again for the rest of the action without
  // asking: a silent scheduler costs the action one deadline, not one a call.
  const std::vector<CupsQueue>& Queues() {
    if (listingFailure_) std::rethrow_exception(listingFailure_);
    if (!queues_) {
      try {
        queues_ = CupsQueues(session_);
      } catch (const EPrinter&) {
        listingFailure_ = std::current_exception();
        throw;
      }
    }
    return *queues_;
  }

  // The queue of that name; none for a printer reached by its address, and
  // none without a scheduler for one found on the network, which needs none.
  const CupsQueue* QueueOf(const std::string& printer) {
    if (IsPrinterAddress(printer)) return nullptr;
    try {
      return FindQueue(printer);
    } catch (const EPrinter&) {
      if (everDiscovered_.count(printer) == 0) throw;
      return nullptr;
    }
  }

  const CupsQueue* FindQueue(const std::string& name) {
    const std::vector<CupsQueue>& queues = Queues();
    const auto found = std::find_if(queues.begin(), queues.end(), [&](const CupsQueue& q) { return q.name == name; });
    return found == queues.end() ? nullptr : &*found;
  }

  // The queue's PPD is looked at once per action, and asked for only when
  // its settings changed since it was read.
  Ppd QueuePpd(const std::string& name) {
    if (const auto checked = queuePpds_.find(name); checked != queuePpds_.end()) return checked->second;
    const CupsQueue* queue = FindQueue(name);
    return queuePpds_[name] = queue ? ppds_.Read(session_, name, queue->configChanged) : nullptr;
  }

  // The device model: the queue's PPD, or for a printer without one what it
  // says of itself, at its default quality.
  Ppd PpdOf(const std::string& printer) {
    if (const auto checked = checkedPpds_.find(printer); checked != checkedPpds_.end()) return checked->second;
    const IppDevice* device = DeviceOf(printer, true);
    return checkedPpds_[printer] =
               device ? std::make_shared<const PpdOptions>(device->ModelAt(std::nullopt)) : QueuePpd(printer);
  }

  Typeface& face_;
  CupsSession session_;
  // Made after the scheduler's, whose prompt and actions they share.
  std::map<std::string, std::unique_ptr<CupsSession>> printers_;
  PpdCache ppds_;
  int actions_ = 0;
  // What the current action has read.
  std::optional<std::vector<CupsQueue>> queues_;
  std::exception_ptr listingFailure_;
  std::optional<std::optional<std::string>> defaultQueue_;
  std::map<std::string, Ppd> checkedPpds_;
  std::map<std::string, Ppd> queuePpds_;
  std::map<std::string, std::shared_ptr<const IppDevice>> devices_;
  // What the last network search found, kept until the next one.
  std::vector<AnnouncedPrinter> announced_;
  bool searched_ = false;  // in this action
  std::optional<std::vector<DiscoveredPrinter>> discovered_;
  // The addresses of the printers found on the network, by their names.
  struct Resolved {
    std::string serviceUri;
    std::string address;
  };
  std::map<std::string, Resolved> resolved_;
  // The printers reached by their addresses, in the order they first answered.
  std::vector<std::string> addresses_;
  // Every name a printer found on the network has been listed by.
  std::set<std::string> everDiscovered_;
};

}  // namespace

std::unique_ptr<PrintSystem> MakeCupsPrintSystem(Typeface& face, PasswordPrompt prompt) {
  return std::make_unique<CupsPrintSystem>(face, std::move(prompt));
}

}  // namespace slide_rule
