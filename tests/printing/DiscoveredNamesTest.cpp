// The names printers found on the network are listed by: each its DNS-SD
// instance name, made unique among the queues and each other; a printer
// that already is a queue's device is not listed again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "printing/cups/DiscoveredPrinters.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

CupsQueue Queue(const std::string& name, const std::string& deviceUri = "ipp://printer.example/ipp/print") {
  CupsQueue queue;
  queue.name = name;
  queue.deviceUri = deviceUri;
  return queue;
}

// An announced printer whose address names its row.
AnnouncedPrinter Announced(const std::string& instance, int row = 0) {
  return AnnouncedPrinter{instance, "ipp://" + instance + "._ipp._tcp.local/" + std::to_string(row)};
}

struct NamingCase {
  const char* name;
  std::vector<CupsQueue> queues;
  std::vector<AnnouncedPrinter> announced;
  // The names listed, each with the announced printer (its index) it stands for.
  std::vector<std::pair<std::string, std::size_t>> listed;
};

void PrintTo(const NamingCase& row, std::ostream* out) { *out << row.name; }

class DiscoveredNames : public ::testing::TestWithParam<NamingCase> {};

TEST_P(DiscoveredNames, AreUniqueInstanceNamesOfPrintersThatAreNoQueue) {
  const NamingCase& row = GetParam();
  const std::vector<DiscoveredPrinter> named = NameDiscovered(row.queues, row.announced);
  std::vector<std::pair<std::string, std::string>> got;
  for (const DiscoveredPrinter& printer : named) got.emplace_back(printer.name, printer.serviceUri);
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& [name, index] : row.listed) expected.emplace_back(name, row.announced[index].serviceUri);
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscoveredNames,
    ::testing::Values(
        NamingCase{"ByTheirInstanceNames",
                   {Queue("Laser")},
                   {Announced("Office Printer"), Announced("Hall")},
                   {{"Office Printer", 0}, {"Hall", 1}}},
        NamingCase{"ANameAQueueHas", {Queue("Office")}, {Announced("Office")}, {{"Office (2)", 0}}},
        // The program tells queue names apart as the scheduler gives them.
        NamingCase{"ANameAQueueHasInOtherLetters", {Queue("office")}, {Announced("Office")}, {{"Office", 0}}},
        NamingCase{
            "TwoWithOneName", {}, {Announced("Office", 0), Announced("Office", 1)}, {{"Office", 0}, {"Office (2)", 1}}},
        NamingCase{"TheNextNameTakenToo",
                   {Queue("Office"), Queue("Office (2)")},
                   {Announced("Office", 0), Announced("Office", 1)},
                   {{"Office (3)", 0}, {"Office (4)", 1}}},
        NamingCase{"AQueueOnTheSameService",
                   {Queue("Front", "dnssd://Office%20Printer._ipp._tcp.local/?uuid=1234")},
                   {Announced("Office Printer"), Announced("Hall")},
                   {{"Hall", 1}}},
        NamingCase{
            "AQueueOnItsIppsService", {Queue("Front", "ipps://Hall._ipps._tcp.local/")}, {Announced("Hall")}, {}},
        // A queue on another service, or on the printer's host by name, is
        // no sign of the same printer.
        NamingCase{"AQueueOnAnotherService",
                   {Queue("Front", "ipp://Hall%202._ipp._tcp.local/")},
                   {Announced("Hall")},
                   {{"Hall", 0}}},
        NamingCase{"AQueueOnAHostOfThatName",
                   {Queue("Front", "ipp://Hall.local:631/ipp/print")},
                   {Announced("Hall")},
                   {{"Hall", 0}}},
        NamingCase{"NoInstanceName", {}, {Announced(""), Announced("Hall", 1)}, {{"Hall", 1}}}),
    RowName());

}  // namespace
}  // namespace slide_rule
