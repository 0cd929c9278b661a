// Printers reached by their addresses (the "driverless" fixture's
// ippeveprinters, with no queue and no PPD): listed once they answered,
// with the papers, sources and qualities they describe over IPP; and an
// address that leads to no usable printer refused with its cause. Printers
// that announce themselves by DNS-SD (the fixture's Announced) are listed by
// their names and used the same way.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/access/Printer.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/cups/CupsSession.h"
#include "printing/cups/IppDevice.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/SchedulerControl.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WaitUntil.h"

namespace slide_rule {
namespace {

std::vector<std::string> Keys(const std::vector<PaperSize>& items) {
  std::vector<std::string> keys;
  for (const PaperSize& item : items) keys.push_back(item.key);
  return keys;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The papers and sources as ippeveprinter describes them, in its order;
// Letter is its default paper, "main" its default source, normal its
// default quality.
TEST(AddressPrinter, IsListedWithThePapersAndSourcesItDescribes) {
  const std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
  const std::string address = PrinterAddress("Pwg");
  const std::vector<std::string> before = system->PrinterNames();
  ASSERT_TRUE(Lists(before, "PwgNormal"));
  EXPECT_FALSE(Lists(before, address));

  EXPECT_EQ(Keys(system->PaperSizes(address)), (std::vector<std::string>{"Letter", "Legal", "A4", "Env10", "EnvDL"}));
  EXPECT_EQ(Keys(system->PaperSources(address)), (std::vector<std::string>{"auto", "main", "manual", "by-pass-tray"}));
  EXPECT_EQ(system->DefaultSettings(address), (PrinterSettings{kPortrait, "Letter", "main", kNormalQuality}));
  // A quality it offers is kept, a paper it lacks gives way to its default.
  EXPECT_EQ(system->Validate(address, {kLandscape, "A3", "manual", kDraftQuality}),
            (PrinterSettings{kLandscape, "Letter", "manual", kDraftQuality}));

  // Once it has answered, it is listed after the scheduler's queues.
  std::vector<std::string> expected = before;
  expected.push_back(address);
  EXPECT_EQ(system->PrinterNames(), expected);
}

// A queue without a PPD (a raw queue) on an IPP printer of this machine:
// listed as the scheduler lists it, with its printer's papers and sources.
TEST(AddressPrinter, AQueueWithoutAPpdHasItsPrintersPapersAndSources) {
  const std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
  ASSERT_TRUE(Lists(system->PrinterNames(), "RawUrf"));
  const std::string address = PrinterAddress("Urf");
  EXPECT_EQ(Keys(system->PaperSizes("RawUrf")), Keys(system->PaperSizes(address)));
  EXPECT_EQ(Keys(system->PaperSources("RawUrf")), (std::vector<std::string>{"auto", "main", "manual", "by-pass-tray"}));
  EXPECT_EQ(system->DefaultSettings("RawUrf"), (PrinterSettings{kPortrait, "Letter", "main", kNormalQuality}));
}

struct RefusedAddress {
  const char* name;
  std::string (*address)();
  const char* cause;
  const char* detail;  // what the message adds to the cause
};

void PrintTo(const RefusedAddress& row, std::ostream* out) { *out << row.name; }

class AddressPrinterRefused : public ::testing::TestWithParam<RefusedAddress> {};

// Choosing the printer is where the user learns of it, with the cause.
TEST_P(AddressPrinterRefused, WhenChosenWithTheCause) {
  const RefusedAddress& row = GetParam();
  TPrinter printer(MakeCupsPrintSystem(testing::SheetFace()));
  const std::string address = row.address();
  try {
    printer.SelectPrinter(address, {kLandscape, "A4", std::nullopt, std::nullopt});
    FAIL() << address << " was chosen";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.what(), WithCause(kInvalidPrinterMessage, QueueCause(address, row.cause, row.detail)));
  }
  EXPECT_FALSE(Lists(printer.System().PrinterNames(), address));
}

// Port 1 on this machine: nothing listens there, which the system tells as a
// refused connection; the message gives no wrong reason ("Host is down").
std::string NobodyThere() { return "ipp://localhost:1/ipp/print"; }

// The fixture's printer asked at a path where it has no printer.
std::string NoPrinterAtThePath() {
  std::string address = PrinterAddress("Pwg");
  return address.substr(0, address.rfind('/')) + "/nothing-here";
}

// A printer's port on this machine that takes connections and never
// answers: the kernel completes them into the backlog of a socket on which
// nothing is accepted.
class SilentPrinter {
 public:
  SilentPrinter() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket_, 16) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback");
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentPrinter() { close(socket_); }
  SilentPrinter(const SilentPrinter&) = delete;
  SilentPrinter& operator=(const SilentPrinter&) = delete;

  std::string Address() const { return "ipp://127.0.0.1:" + std::to_string(port_) + "/ipp/print"; }

 private:
  int socket_;
  int port_ = 0;
};

// All requests of one user action to a printer that never answers wait
// together no longer than the action's deadline, as the scheduler's do:
// listing its papers, quietly, finds none, and choosing it fails with the
// address and the cause.
TEST(AddressPrinterSilent, EndsTheActionWithinItsDeadlineWithTheCause) {
  const SilentPrinter silent;
  const std::string address = silent.Address();
  const std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
  system->PrinterNames();  // the scheduler's answers are not the printer's wait
  const auto begun = std::chrono::steady_clock::now();
  std::string message;
  {
    const PrintAction action(*system);
    EXPECT_TRUE(system->PaperSizes(address).empty());
    EXPECT_TRUE(system->PaperSources(address).empty());
    try {
      system->Validate(address, {kLandscape, "A4", std::nullopt, std::nullopt});
      ADD_FAILURE() << "a printer that never answers was taken";
    } catch (const EPrinter& e) {
      message = e.what();
    }
  }
  EXPECT_LE(std::chrono::steady_clock::now() - begun, std::chrono::seconds(kActionDeadlineSeconds + 1));
  EXPECT_EQ(message, WithCause(kInvalidPrinterMessage, QueueCause(address, kUnreachableAddressCause)));
}

// The fixture's printer that announces itself: after every queue, by its
// instance name, with the papers, sources and defaults it describes (those
// of the same ippeveprinter by its address); using it lists no address.
// Only a search lists it: a step that lists the printers without one (start,
// print) does not wait for the network. Searching asks the scheduler
// nothing: the list of queues is the one request.
TEST(DiscoveredPrinter, IsListedAfterTheQueuesWithWhatItDescribes) {
  const std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
  const std::string name = AnnouncedName("Announced");
  EXPECT_FALSE(Lists(system->PrinterNames(), name));
  std::vector<std::string> names;
  const testing::RequestCount requests = testing::CountRequests([&] {
    system->SearchNetwork();
    names = system->PrinterNames();
  });
  EXPECT_EQ(requests.others, 1) << requests.lines;
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), name);
  EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
  EXPECT_TRUE(Lists(names, "RawUrf"));

  EXPECT_EQ(Keys(system->PaperSizes(name)), (std::vector<std::string>{"Letter", "Legal", "A4", "Env10", "EnvDL"}));
  EXPECT_EQ(Keys(system->PaperSources(name)), (std::vector<std::string>{"auto", "main", "manual", "by-pass-tray"}));
  EXPECT_EQ(system->DefaultSettings(name), (PrinterSettings{kPortrait, "Letter", "main", kNormalQuality}));
  EXPECT_EQ(system->Validate(name, {kLandscape, "A3", "manual", kDraftQuality}),
            (PrinterSettings{kLandscape, "Letter", "manual", kDraftQuality}));
  EXPECT_EQ(system->PrinterNames(), names);
}

// A port of this machine that nothing listened on a moment ago.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(probe);
  return ntohs(address.sin_port);
}

// Listed after a search, as the printer setup lists the printers.
bool ListedAfterSearch(PrintSystem& system, const std::string& name) {
  system.SearchNetwork();
  return Lists(system.PrinterNames(), name);
}

bool ListedAnew(const std::string& name) { return ListedAfterSearch(*MakeCupsPrintSystem(testing::SheetFace()), name); }

// Chosen, the printer is refused, the message telling the cause.
void ExpectRefused(TPrinter& printer, const std::string& name, const std::string& cause) {
  try {
    printer.SelectPrinter(name, {kLandscape, "A4", std::nullopt, std::nullopt});
    ADD_FAILURE() << name << " was chosen";
  } catch (const EPrinter& e) {
    EXPECT_NE(std::string(e.what()).find(cause), std::string::npos) << e.what();
  }
}

// A printer found on the network that has gone: one listed but not used
// since is refused by its name as no longer on the network (searched for
// anew, which lists it no more); one used before, as its address no longer
// answering. The next search lists neither.
TEST(DiscoveredPrinter, ThatHasGoneIsRefusedWithTheCause) {
  const TempDirectory spool;
  const std::string name = "Vanishing-" + std::to_string(getpid());
  ProgramRun run;
  // Announced by DNS-SD (no -r off) to the fixture's responder, on the test's bus.
  const std::string port = std::to_string(FreePort());
  const std::string folder = spool.path().string();
  run.argv = {"/usr/sbin/ippeveprinter", "-n", "localhost", "-p", port, "-k", "-c", "/bin/true", "-d", folder, name};
  ChildProcess printer(run);
  ASSERT_TRUE(WaitUntil([&] { return ListedAnew(name); }, std::chrono::seconds(10))) << printer.Stderr();

  TPrinter listed(MakeCupsPrintSystem(testing::SheetFace()));
  ASSERT_TRUE(ListedAfterSearch(listed.System(), name));
  TPrinter used(MakeCupsPrintSystem(testing::SheetFace()));
  ASSERT_TRUE(ListedAfterSearch(used.System(), name));
  used.SelectPrinter(name, {kLandscape, "A4", std::nullopt, std::nullopt});
  printer.Kill(SIGTERM);
  printer.Wait();
  ASSERT_TRUE(WaitUntil([&] { return !ListedAnew(name); }, std::chrono::seconds(10)));

  ExpectRefused(listed, name, name + ": " + kNotOnNetworkCause);
  ExpectRefused(used, name, kUnreachableAddressCause);
  EXPECT_FALSE(Lists(listed.System().PrinterNames(), name));
  EXPECT_FALSE(ListedAfterSearch(used.System(), name));
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressPrinterRefused,
                         ::testing::Values(RefusedAddress{"Unreachable", NobodyThere, kUnreachableAddressCause, ""},
                                           RefusedAddress{"NoPrinterThere", NoPrinterAtThePath, kNoPrinterAnswerCause,
                                                          "client-error-not-found"}),
                         RowName());

}  // namespace
}  // namespace slide_rule
