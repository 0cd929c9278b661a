// The sheet printed by the window's print step through private queues with
// Debian's raster drivers, and with printers of the tests' own PPDs (the
// "drivers" scheduler of cups-fixture.sh), and what each printer receives
// for the job: the CUPS raster made by CUPS's own filters from the job's
// document with the queue's PPD and the job's options, or the raster or
// PostScript the queue's own chain wrote to its device. Outside the text
// cells it has ink exactly where the raster canvas has, the sheet drawn at
// the finest grid of whole device pixels, each of its pixels a whole block
// of device pixels, at the fit width of the printable area in whole pixels,
// at the area's top-left pixel.
#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/SheetProportion.h"
#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSlideRule.h"
#include "printing/access/Printer.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/cups/IppDevice.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"
#include "printing/dialogs/PrinterProcedures.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/DriverRaster.h"
#include "tests/printing/PageComparison.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/printing/SchedulerControl.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

// How the test sees what the printer receives.
enum class Arrival {
  kDriverFilters,  // the CUPS raster that CUPS's filters make for the queue's driver (cupsfilter)
  kDevice,         // the CUPS raster the queue's own chain writes to its device
  kPostScript,     // the PostScript the queue writes to its device, rendered as its code sets
  kPwg,            // the PWG raster that the driverless printer Pwg receives
  kUrf,            // the URF that the driverless printer Urf receives
  kAddressPwg,     // the PWG raster that the row's PWG printer, reached by its address (no queue, no PPD), receives
  kAddressUrf,     // the URF that Urf, reached by its address, receives
  kSecureAddress,  // the PWG raster that Pwg, reached by its ipps:// address (over TLS), receives
  kRawPwg,         // the PWG raster that Pwg receives through a queue without a PPD (RawPwg)
  kRawUrf,         // the URF that Urf receives through a queue without a PPD (RawUrf)
  kDiscovered,     // the PWG raster that the row's printer, found on the network by DNS-SD (no queue), receives
};

struct DriverCase {
  const char* name;
  const char* queue;
  const char* paper;
  bool colours;  // the queue prints the sheet's colours, not black alone
  Arrival arrival;
  // The device's resolution, across and along the paper, as the page arrives,
  // and the one the sheet is drawn at: the finest grid of whole device pixels.
  unsigned dpiX;
  unsigned dpiY;
  int drawnDpi;
  // The print quality the job asks for (IPP print-quality), for a printer
  // reached by its address; a queue's own otherwise.
  std::optional<int> quality = std::nullopt;
};

bool ByAddress(const DriverCase& row) {
  return row.arrival == Arrival::kAddressPwg || row.arrival == Arrival::kAddressUrf ||
         row.arrival == Arrival::kSecureAddress || row.arrival == Arrival::kDiscovered;
}

// The address the row's printer is reached by: the fixture's ipp:// one, or
// the same printer over TLS, which ippeveprinter answers on the same port.
std::string AddressOf(const DriverCase& row) {
  const std::string address = PrinterAddress(row.queue);
  if (row.arrival != Arrival::kSecureAddress) return address;
  return "ipps" + address.substr(address.find(':'));
}

// The papers of the fixture's IPP printers (ippeveprinter, and Tall made to
// match), as they describe
// them: A4 (210 x 297 mm) with side margins of 3.4 mm and top and bottom
// ones of 6.35 mm, Letter (8.5 x 11 in) with 6.35 mm on every side. Their
// length, and their printable area in points from the lower-left corner.
std::pair<double, std::array<float, 4>> AddressPaper(const std::string& paper) {
  const auto points = [](int hundredthsOfMm) { return hundredthsOfMm * 72.0 / 2540; };
  const bool a4 = paper == "A4";
  const double width = points(a4 ? 21000 : 21590);
  const double length = points(a4 ? 29700 : 27940);
  const double side = points(a4 ? 340 : 635);
  const double end = points(635);
  return {length,
          {static_cast<float>(side), static_cast<float>(end), static_cast<float>(width - side),
           static_cast<float>(length - end)}};
}

void PrintTo(const DriverCase& row, std::ostream* out) { *out << row.name; }

// The first whole device pixel at or after `points` from a page's edge, and
// the last one before; a hair's breadth of a float's rounding counts as none.
int PixelsAfter(double points, double dpi) { return static_cast<int>(std::ceil(points * dpi / 72 - 1e-3)); }
int PixelsBefore(double points, double dpi) { return static_cast<int>(std::floor(points * dpi / 72 + 1e-3)); }

// Where the sheet belongs on the page turned upright: the printable area (the
// header's imaging box, in points from the paper's lower-left corner) in
// whole pixels of the page from where its pixels start (see InkPage), turned
// the same way as the page; and the blocks of device pixels that each of the
// sheet's pixels, drawn at `dpi`, takes on the turned page.
struct Placement {
  QPoint origin;
  QSize block;
  int width = 0;
};

Placement PlacementOn(const InkPage& page, int degrees, int dpi) {
  const cups_page_header2_t& h = page.header;
  const double dpiX = h.HWResolution[0];
  const double dpiY = h.HWResolution[1];
  const float* box = h.cupsImagingBBox;
  // The area on the portrait page: pixels from its top-left corner.
  const int left = std::max(0, PixelsAfter(box[0] - page.left, dpiX));
  const int right = std::min(page.width, PixelsBefore(box[2] - page.left, dpiX));
  const int top = std::max(0, PixelsAfter(page.top - box[3], dpiY));
  const int bottom = std::min(page.height, PixelsBefore(page.top - box[1], dpiY));
  // Turned clockwise, the raster's bottom edge becomes the left one.
  const QRect area = degrees == 90 ? QRect(QPoint(page.height - bottom, left), QPoint(page.height - top - 1, right - 1))
                                   : QRect(QPoint(top, page.width - right), QPoint(bottom - 1, page.width - left - 1));
  // A quarter turn brings the paper's length across.
  const QSize block(static_cast<int>(h.HWResolution[1]) / dpi, static_cast<int>(h.HWResolution[0]) / dpi);
  return Placement{area.topLeft(), block,
                   SheetWidthToFit(area.width() / block.width(), area.height() / block.height())};
}

std::string Described(const cups_page_header2_t& h) {
  std::ostringstream out;
  out << h.cupsWidth << " x " << h.cupsHeight << " pixels at " << h.HWResolution[0] << " x " << h.HWResolution[1]
      << " dpi, colour space " << h.cupsColorSpace << ", " << h.cupsBitsPerPixel << " bits; page " << h.PageSize[0]
      << " x " << h.PageSize[1] << " (" << h.cupsPageSize[0] << " x " << h.cupsPageSize[1] << ") pt, margins "
      << h.Margins[0] << " " << h.Margins[1] << ", imaging box " << h.ImagingBoundingBox[0] << " "
      << h.ImagingBoundingBox[1] << " " << h.ImagingBoundingBox[2] << " " << h.ImagingBoundingBox[3] << " ("
      << h.cupsImagingBBox[0] << " " << h.cupsImagingBBox[1] << " " << h.cupsImagingBBox[2] << " "
      << h.cupsImagingBBox[3] << ")";
  return out.str();
}

// What the queue's printer received for the job.
InkPage Arrived(const DriverCase& row, int job) {
  switch (row.arrival) {
    case Arrival::kDriverFilters:
      return ReceivedRaster(SpooledDocument(job), SchedulerPpd(row.queue), JobFilterOptions(job));
    case Arrival::kDevice: return RasterFile(QueueOutput(row.queue, ".ras"));
    case Arrival::kPwg:
      return ReceivedByIppPrinter(QueueOutputFolder("Pwg"), ".pwg", SchedulerPpd(row.queue), row.paper);
    case Arrival::kUrf:
      return ReceivedByIppPrinter(QueueOutputFolder("Urf"), ".urf", SchedulerPpd(row.queue), row.paper);
    case Arrival::kPostScript:
      return RenderedPostScript(QueueOutput(row.queue, ".ps"), SchedulerPpd(row.queue), row.paper);
    case Arrival::kAddressPwg:
    case Arrival::kSecureAddress:
    case Arrival::kDiscovered:
    case Arrival::kRawPwg: {
      const auto [length, imageable] = AddressPaper(row.paper);
      const bool raw = row.arrival == Arrival::kRawPwg;
      return ReceivedAtAddress(QueueOutputFolder(raw ? "Pwg" : row.queue), ".pwg", length, imageable);
    }
    case Arrival::kAddressUrf:
    case Arrival::kRawUrf: {
      const auto [length, imageable] = AddressPaper(row.paper);
      return ReceivedAtAddress(QueueOutputFolder("Urf"), ".urf", length, imageable);
    }
  }
  return {};
}

class DriverRaster : public ::testing::TestWithParam<DriverCase> {};

// The jobs of the row's queue, or of its printer reached by its address.
std::vector<CupsJobRecord> JobsOf(const DriverCase& row, bool settled) {
  if (ByAddress(row)) return settled ? SettledPrinterJobs(AddressOf(row)) : PrinterJobs(AddressOf(row));
  return settled ? SettledQueueJobs(row.queue) : QueueJobs(row.queue);
}

// Chooses the row's printer on the printer objects as the user would.
using ChoosePrinter = std::function<void(NkPrinterInstance& instance, const std::string& printer)>;

void SelectRowPrinter(const DriverCase& row, NkPrinterInstance& instance, const std::string& printer) {
  instance.Printer().SelectPrinter(printer, {kLandscape, row.paper, std::nullopt, row.quality});
}

// Prints through the row's queue (or to its printer by its address), chosen
// by `choose`, and compares what its printer received.
void CheckArrivedInk(const DriverCase& row, const ChoosePrinter& choose) {
  NkPrinterInstance instance(MakeCupsPrintSystem(testing::SheetFace()));
  // A printer found on the network is chosen by the name it is listed by,
  // once the printer setup's search has listed it.
  const std::string printer =
      row.arrival == Arrival::kDiscovered ? AnnouncedName(row.queue) : (ByAddress(row) ? AddressOf(row) : row.queue);
  if (row.arrival == Arrival::kDiscovered) {
    PrintSystem& system = instance.Printer().System();
    system.SearchNetwork();
    const std::vector<std::string> names = system.PrinterNames();
    ASSERT_NE(std::find(names.begin(), names.end(), printer), names.end()) << printer;
  }
  choose(instance, printer);
  const auto before = JobsOf(row, false);
  PrintSlideRule(instance.NkPrinter());
  const auto added = NewJobs(before, JobsOf(row, true));
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0].state, kJobCompleted);

  const InkPage page = Arrived(row, added[0].id);
  ASSERT_GT(page.width, 0);
  const cups_page_header2_t& header = page.header;
  ASSERT_EQ(header.HWResolution[0], row.dpiX) << Described(header);
  ASSERT_EQ(header.HWResolution[1], row.dpiY) << Described(header);
  std::optional<InkDifference> best;
  std::string tried;
  // Whichever way the spooler turned the landscape page, one quarter turn
  // brings the sheet upright; the other one differs almost everywhere.
  RasterSheet sheet;
  for (int degrees : {90, -90}) {
    const Placement placement = PlacementOn(page, degrees, row.drawnDpi);
    if (sheet.bitmap.Width() != placement.width) {
      DrawRasterSheet(sheet, placement.width, SheetHeightFor(placement.width), row.drawnDpi);
    }
    const InkPage turned = page.Turned(degrees);
    const InkDifference difference = CompareInkOutsideCells(turned, placement.origin, placement.block, sheet);
    tried += " turned " + std::to_string(degrees) + ": " + std::to_string(difference.pixels) + " differ, " +
             std::to_string(difference.missing) + " missing," + difference.firstFew + ";";
    if (!best || difference.pixels < best->pixels) best = difference;
  }
  EXPECT_EQ(best->pixels, 0) << Described(header) << "; drawn at " << row.drawnDpi << " dpi;" << tried;
  EXPECT_EQ(best->missing, 0);
  EXPECT_EQ(page.coloured, row.colours);
  // Black alone is solid: no colour became a grey level to halftone.
  if (!row.colours) {
    EXPECT_FALSE(page.shaded);
  }
}

void CheckArrivedInk(const DriverCase& row) {
  CheckArrivedInk(
      row, [&](NkPrinterInstance& instance, const std::string& printer) { SelectRowPrinter(row, instance, printer); });
}

TEST_P(DriverRaster, HasTheRasterCanvasInkOutsideTheTextCells) { CheckArrivedInk(GetParam()); }

constexpr auto kFilters = Arrival::kDriverFilters;
constexpr auto kDevice = Arrival::kDevice;
constexpr auto kPostScript = Arrival::kPostScript;
constexpr auto kPwg = Arrival::kPwg;
constexpr auto kUrf = Arrival::kUrf;
constexpr auto kAddressPwg = Arrival::kAddressPwg;
constexpr auto kAddressUrf = Arrival::kAddressUrf;
constexpr auto kSecureAddress = Arrival::kSecureAddress;
constexpr auto kRawPwg = Arrival::kRawPwg;
constexpr auto kRawUrf = Arrival::kRawUrf;
constexpr auto kDiscovered = Arrival::kDiscovered;

INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverRaster,
    // The sample LaserJet takes 1-bit black, Gutenprint's LaserJet 4 8-bit
    // grey (300 dpi at its default quality, 600 at High), hpcups's CP2025
    // 8-bit RGB, or 1-bit black in its grayscale mode; its papers are
    // fractions of a point (A4 595.44 x 841.68, margins 14.4). GridRaster
    // takes 1-bit black CUPS raster at 600 x 1200 or 1440 x 720 dpi, on
    // Letter and on A4 of 595.28 x 841.89 pt with margins of 12.2 and 14.4 pt.
    // QualityLaser is a PostScript printer whose Quality choices set
    // 300, 600, 1200 or 1200 x 600 dpi by PostScript code, Resolution itself
    // staying at 600 dpi; on Letter with margins of 12.24 pt every edge is a
    // whole pixel at each, so the pixels ghostscript counts from the paper's
    // bottom are those the program counts from either edge.
    ::testing::Values(DriverCase{"SampleLaserJet300A4", "LaserJet300", "A4", false, kFilters, 300, 300, 300},
                      DriverCase{"SampleLaserJet300Letter", "LaserJet300", "Letter", false, kFilters, 300, 300, 300},
                      DriverCase{"SampleLaserJet600A4", "LaserJet600", "A4", false, kFilters, 600, 600, 600},
                      DriverCase{"SampleLaserJet600Letter", "LaserJet600", "Letter", false, kFilters, 600, 600, 600},
                      DriverCase{"GutenprintLaserJet4Default", "Gutenprint", "A4", false, kFilters, 300, 300, 300},
                      DriverCase{"GutenprintLaserJet4High", "GutenprintHigh", "A4", false, kFilters, 600, 600, 600},
                      DriverCase{"HpcupsCP2025At300A4", "CP2025Normal", "A4", true, kFilters, 300, 300, 300},
                      DriverCase{"HpcupsCP2025At300Letter", "CP2025Normal", "Letter", true, kFilters, 300, 300, 300},
                      DriverCase{"HpcupsCP2025At600A4", "CP2025Best", "A4", true, kFilters, 600, 600, 600},
                      DriverCase{"HpcupsCP2025At600Letter", "CP2025Best", "Letter", true, kFilters, 600, 600, 600},
                      DriverCase{"HpcupsCP2025GrayA4", "CP2025Gray", "A4", false, kFilters, 300, 300, 300},
                      DriverCase{"RasterTallPixelsLetter", "GridTall", "Letter", false, kDevice, 600, 1200, 600},
                      DriverCase{"RasterTallPixelsA4", "GridTall", "A4", false, kDevice, 600, 1200, 600},
                      DriverCase{"RasterWidePixelsLetter", "GridWide", "Letter", false, kDevice, 1440, 720, 720},
                      DriverCase{"RasterWidePixelsA4", "GridWide", "A4", false, kDevice, 1440, 720, 720},
                      DriverCase{"PostScriptDraft", "QualityDraft", "Letter", false, kPostScript, 300, 300, 300},
                      DriverCase{"PostScriptNormal", "QualityNormal", "Letter", false, kPostScript, 600, 600, 600},
                      DriverCase{"PostScriptFine", "QualityFine", "Letter", false, kPostScript, 1200, 1200, 1200},
                      DriverCase{"PostScriptWide", "QualityWide", "Letter", false, kPostScript, 1200, 600, 600}),
    RowName());

// Driverless printers (the "driverless" scheduler) through queues whose PPDs
// the scheduler made from their IPP attributes: PWG raster takes 300 dpi at
// Draft and 600 at Normal and High, URF 600 x 300 at Draft (which its filter
// makes 600 x 600 by doubling rows) and 600 at Normal and High; both 8-bit
// grey. A4 is 595.28 x 841.89 pt, the URF page 595.2 x 841.8 (whole pixels).
// The same printers reached by their addresses, without a queue or a PPD:
// the program writes their raster itself, PWG at 300 dpi for Draft and 600
// for Normal and High (its resolutions 300 and 600), URF at 600 (RS600); and
// through queues without a PPD on them, which pass that raster on unchanged;
// and another such PWG printer found on the network by DNS-SD (Announced),
// chosen by the name it announces, reached over TLS as libcups prefers.
class DriverlessRaster : public DriverRaster {};

TEST_P(DriverlessRaster, HasTheRasterCanvasInkOutsideTheTextCells) { CheckArrivedInk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Driverless, DriverlessRaster,
    ::testing::Values(
        DriverCase{"PwgDraftA4", "PwgDraft", "A4", false, kPwg, 300, 300, 300},
        DriverCase{"PwgDraftLetter", "PwgDraft", "Letter", false, kPwg, 300, 300, 300},
        DriverCase{"PwgNormalA4", "PwgNormal", "A4", false, kPwg, 600, 600, 600},
        DriverCase{"PwgNormalLetter", "PwgNormal", "Letter", false, kPwg, 600, 600, 600},
        DriverCase{"PwgHighA4", "PwgHigh", "A4", false, kPwg, 600, 600, 600},
        DriverCase{"PwgHighLetter", "PwgHigh", "Letter", false, kPwg, 600, 600, 600},
        DriverCase{"UrfDraftA4", "UrfDraft", "A4", false, kUrf, 600, 600, 300},
        DriverCase{"UrfDraftLetter", "UrfDraft", "Letter", false, kUrf, 600, 600, 300},
        DriverCase{"UrfNormalA4", "UrfNormal", "A4", false, kUrf, 600, 600, 600},
        DriverCase{"UrfNormalLetter", "UrfNormal", "Letter", false, kUrf, 600, 600, 600},
        DriverCase{"UrfHighA4", "UrfHigh", "A4", false, kUrf, 600, 600, 600},
        DriverCase{"UrfHighLetter", "UrfHigh", "Letter", false, kUrf, 600, 600, 600},
        DriverCase{"AddressPwgDraftA4", "Pwg", "A4", false, kAddressPwg, 300, 300, 300, kDraftQuality},
        DriverCase{"AddressPwgDraftLetter", "Pwg", "Letter", false, kAddressPwg, 300, 300, 300, kDraftQuality},
        DriverCase{"AddressPwgNormalA4", "Pwg", "A4", false, kAddressPwg, 600, 600, 600, kNormalQuality},
        DriverCase{"AddressPwgNormalLetter", "Pwg", "Letter", false, kAddressPwg, 600, 600, 600, kNormalQuality},
        DriverCase{"AddressPwgHighA4", "Pwg", "A4", false, kAddressPwg, 600, 600, 600, kHighQuality},
        DriverCase{"AddressPwgHighLetter", "Pwg", "Letter", false, kAddressPwg, 600, 600, 600, kHighQuality},
        DriverCase{"SecureAddressPwgNormalA4", "Pwg", "A4", false, kSecureAddress, 600, 600, 600, kNormalQuality},
        // Tall's raster is 600 x 1200 dpi: each sheet pixel two device rows.
        DriverCase{"AddressTallA4", "Tall", "A4", false, kAddressPwg, 600, 1200, 600},
        DriverCase{"AddressTallLetter", "Tall", "Letter", false, kAddressPwg, 600, 1200, 600, kHighQuality},
        DriverCase{"AddressUrfDraftA4", "Urf", "A4", false, kAddressUrf, 600, 600, 600, kDraftQuality},
        DriverCase{"AddressUrfDraftLetter", "Urf", "Letter", false, kAddressUrf, 600, 600, 600, kDraftQuality},
        DriverCase{"AddressUrfNormalA4", "Urf", "A4", false, kAddressUrf, 600, 600, 600, kNormalQuality},
        DriverCase{"AddressUrfNormalLetter", "Urf", "Letter", false, kAddressUrf, 600, 600, 600, kNormalQuality},
        DriverCase{"AddressUrfHighA4", "Urf", "A4", false, kAddressUrf, 600, 600, 600, kHighQuality},
        DriverCase{"AddressUrfHighLetter", "Urf", "Letter", false, kAddressUrf, 600, 600, 600, kHighQuality},
        DriverCase{"RawQueuePwgDraftA4", "RawPwg", "A4", false, kRawPwg, 300, 300, 300, kDraftQuality},
        DriverCase{"RawQueuePwgHighLetter", "RawPwg", "Letter", false, kRawPwg, 600, 600, 600, kHighQuality},
        DriverCase{"RawQueueUrfNormalA4", "RawUrf", "A4", false, kRawUrf, 600, 600, 600, kNormalQuality},
        DriverCase{"RawQueueUrfDraftLetter", "RawUrf", "Letter", false, kRawUrf, 600, 600, 600, kDraftQuality},
        DriverCase{"DiscoveredPwgDraftA4", "Announced", "A4", false, kDiscovered, 300, 300, 300, kDraftQuality},
        DriverCase{"DiscoveredPwgHighLetter", "Announced", "Letter", false, kDiscovered, 600, 600, 600, kHighQuality}),
    RowName());

// Without a scheduler to answer (the fixture's own stopped, or none at the
// server's name), the setup dialog still opens, telling why, and takes a
// printer that needs none: its address typed in, or one found on the network
// chosen from the list; OK, then printed, it receives the sheet exactly, on
// its default paper, Letter. At its default quality (normal) it is drawn at
// 600 dpi; chosen in the dialog opened again, draft quality draws it at 300.
struct NoScheduler {
  const char* name;
  bool stopped;         // else a socket nobody listens on
  const char* quality;  // chosen in the dialog opened again; none for the default
  int dpi;
  bool found = false;  // the fixture's printer found by DNS-SD, not Pwg by its address
};

class WithoutScheduler : public ::testing::TestWithParam<NoScheduler> {};

// Runs the setup step with `act` on the dialog, which must open; what the
// window's name boxes show after.
testing::NameBoxes RunSetup(NkPrinterInstance& instance, const std::function<void(QWidget&)>& act) {
  testing::DialogDriver driver(act);
  TNkPrinterSetupDialog dialog(nullptr);
  testing::NameBoxes boxes;
  SetUpPrinter(instance.NkPrinter(), dialog, boxes.Boxes());
  EXPECT_TRUE(driver.Ran());
  return boxes;
}

TEST_P(WithoutScheduler, APrinterThatNeedsNoneChosenInTheSetupDialogPrintsExactly) {
  const NoScheduler& row = GetParam();
  const DriverCase printed{"",
                           row.found ? "Announced" : "Pwg",
                           "Letter",
                           false,
                           row.found ? Arrival::kDiscovered : Arrival::kAddressPwg,
                           static_cast<unsigned>(row.dpi),
                           static_cast<unsigned>(row.dpi),
                           row.dpi};
  TempDirectory folder;
  std::optional<testing::StoppedScheduler> stopped;
  if (row.stopped) {
    stopped.emplace();
  } else {
    cupsSetServer((folder.path() / "cups.sock").c_str());
  }
  const std::string unreachable = UnreachableServerMessage(cupsServer());
  CheckArrivedInk(printed, [&](NkPrinterInstance& instance, const std::string& printer) {
    std::string cause;
    const testing::NameBoxes boxes = RunSetup(instance, [&](QWidget& d) {
      cause = testing::Widget<QLabel>(d, "causeLabel").text().toStdString();
      if (row.found && testing::Box(d, "printerBox").findText(QString::fromStdString(printer)) < 0)
        return testing::Press(d, "cancelButton");
      if (row.found)
        testing::Choose(d, "printerBox", printer);
      else
        testing::Type(d, "printerBox", printer);
      testing::Press(d, "okButton");
    });
    EXPECT_EQ(cause, unreachable);
    EXPECT_EQ(boxes.printerName, printer);
    EXPECT_EQ(boxes.paperSizeName, "Letter");
    if (row.quality) {
      // Listed now, the printer is shown with its qualities, and still the
      // scheduler's failure, which leaves out the queues.
      RunSetup(instance, [&](QWidget& d) {
        EXPECT_EQ(testing::Widget<QLabel>(d, "causeLabel").text().toStdString(), unreachable);
        testing::Choose(d, "qualityBox", row.quality);
        testing::Press(d, "okButton");
      });
    }
  });
  cupsSetServer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(WithoutScheduler, WithoutScheduler,
                         ::testing::Values(NoScheduler{"Stopped", true, nullptr, 600},
                                           NoScheduler{"NoneAtDraftQuality", false, "下書き", 300},
                                           NoScheduler{"NoneFoundOnTheNetwork", false, nullptr, 600, true}),
                         RowName());

// A one-page PDF of `width` x `length` points with `content` as its page.
void WritePdf(const std::filesystem::path& path, double width, double length, const std::string& content) {
  std::ostringstream page;
  page << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << width << " " << length << "] /Contents 4 0 R >>";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page.str(),
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
}

// What the driver tests and the job rely on: on a paper of fractional
// length (hpcups's A4, 841.68 pt, top margin 14.4 pt) ghostscript's cups
// device puts the raster's first row at 842 - 14.4 = 827.6 pt from the
// paper's bottom, not on the imaging box's top edge (827.28 pt). A page of
// the paper's own size inked up to 500.1 pt from the bottom has its first
// inked row at (827.6 - 500.1) x 300 / 72 = 1364.6, so row 1364 (the box's
// top edge would make it 1363).
TEST(RasterOrigin, IsTheTopMarginBelowThePaperLengthInWholePoints) {
  TempDirectory folder;
  const std::filesystem::path pdf = folder.path() / "calibration.pdf";
  WritePdf(pdf, 595.44, 841.68, "0 0 0 rg 0 0 300 500.1 re f");
  const InkPage page = ReceivedRaster(pdf, SchedulerPpd("CP2025Normal"), {"PageSize=A4"});
  ASSERT_EQ(page.header.HWResolution[1], 300u);
  int firstInked = -1;
  for (int y = 0; y < page.height && firstInked < 0; ++y) {
    if (page.Inked(0, y)) firstInked = y;
  }
  EXPECT_EQ(firstInked, 1364);
}

}  // namespace
}  // namespace slide_rule
