// Printers reached by their addresses (the "driverless" fixture's
// ippeveprinters, with no queue and no PPD): listed once they answered,
// with the papers, sources and qualities they describe over IPP; and an
// address that leads to no usable printer refused with its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/access/Printer.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/cups/IppDevice.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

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
    const std::string message = e.what();
    EXPECT_NE(message.find(address), std::string::npos) << message;
    EXPECT_NE(message.find(row.cause), std::string::npos) << message;
  }
  EXPECT_FALSE(Lists(printer.System().PrinterNames(), address));
}

// Port 1 on this machine: nothing listens there.
std::string NobodyThere() { return "ipp://localhost:1/ipp/print"; }

// The fixture's printer asked at a path where it has no printer.
std::string NoPrinterAtThePath() {
  std::string address = PrinterAddress("Pwg");
  return address.substr(0, address.rfind('/')) + "/nothing-here";
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressPrinterRefused,
                         ::testing::Values(RefusedAddress{"Unreachable", NobodyThere, kUnreachableAddressCause},
                                           RefusedAddress{"NoPrinterThere", NoPrinterAtThePath, kNoPrinterAnswerCause}),
                         RowName());

}  // namespace
}  // namespace slide_rule
