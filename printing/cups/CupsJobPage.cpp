/*
 * Turns requested settings and a device model into the page a job is drawn on, or throws EPrinter
 * with the cause. Settings are first checked against the model, then the paper is picked, then the
 * page is built from the driver's resolution and raster. A printer reached by its address goes
 * through the same steps, because its attributes are first made into a model of the same type as a
 * queue's PPD.
 */
#include "printing/cups/CupsJobPage.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "printing/access/PrinterErrors.h"

namespace slide_rule {
namespace {

// A4 with no margins, for a queue that describes no paper.
const PpdPaper kNoPaper{{595, 842, 0, 0, 595, 842}, {"A4", "A4"}};

// The page as the driver describes the paper, turned as asked: the whole
// paper, on which the job places the drawing itself.
QPageLayout LayoutOf(const PpdPaper& paper, int orientation) {
  const QPageLayout::Orientation turn = orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  // ExactMatch keeps the driver's own size; Qt's default fuzzy match would turn a paper within a
  // few points of a standard one into that standard size.
  const QPageSize size(QSizeF(paper.width, paper.length), QPageSize::Point, QString::fromStdString(paper.paper.name),
                       QPageSize::ExactMatch);
  QPageLayout layout(size, turn, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

// "600x1200dpi", as PPDs write it.
std::string ResolutionOf(const DriverPage& driver) {
  return std::to_string(driver.horizontalDpi) + "x" + std::to_string(driver.verticalDpi) + "dpi";
}

// What of a driver's page cannot be printed.
std::string PageFault(const PpdPaper* paper, const DriverPage& driver) {
  // The order matters: a driver with a fault may also report 0 dpi, and its own message says more
  // than "0x0dpi".
  if (!driver.fault.empty()) return driver.fault;
  if (!IsUsableResolution(driver.horizontalDpi, driver.verticalDpi)) return ResolutionOf(driver);
  return paper ? paper->paper.key : std::string();
}

}  // namespace

PrinterSettings Checked(const PrinterSettings& settings, const PrinterSettings& defaults, const Ppd& ppd) {
  // Starts from the defaults and replaces only what the model knows, so without a PPD just the
  // orientation can change. An orientation other than kPortrait counts as landscape. The quality
  // asked for is not taken over here; AddressChecked does that.
  PrinterSettings checked = defaults;
  if (settings.orientation) checked.orientation = *settings.orientation == kPortrait ? kPortrait : kLandscape;
  if (ppd && settings.paperSize && ppd->FindPaper(*settings.paperSize)) checked.paperSize = settings.paperSize;
  if (ppd && settings.paperSource && ppd->HasSource(*settings.paperSource)) checked.paperSource = settings.paperSource;
  return checked;
}

void RefuseJob(const std::string& queue, const std::string& cause, const std::string& detail) {
  throw EPrinter(WithCause(kInvalidPrinterMessage, QueueCause(queue, cause, detail)));
}

const PpdPaper* JobPaper(const std::string& queue, const Ppd& ppd, const PrinterSettings& asked,
                         const PrinterSettings& checked) {
  if (!ppd) return nullptr;
  if (!ppd->unusable.empty()) RefuseJob(queue, kUnusablePpdCause, ppd->unusable);
  // Tests the paper as asked, not as checked: Checked has already put the default in place of an
  // unknown paper, and the job would print on the wrong size unnoticed.
  if (asked.paperSize && !ppd->FindPaper(*asked.paperSize)) RefuseJob(queue, kPaperGoneCause, *asked.paperSize);
  return checked.paperSize ? ppd->FindPaper(*checked.paperSize) : nullptr;
}

JobPage PageOf(const std::string& queue, const Ppd& ppd, const PpdPaper* paper, int orientation,
               const char* unusableCause) {
  // Without a PPD the defaults of DriverPage apply: 300 x 300 dpi, no raster, colours. With no
  // paper either, the sheet is the A4 one above.
  const DriverPage driver = ppd ? ppd->DriverPageFor(paper) : DriverPage{};
  const PpdPaper& sheet = paper ? *paper : kNoPaper;
  const bool usable = driver.fault.empty() && (paper ? IsUsablePage(*paper, driver.horizontalDpi, driver.verticalDpi)
                                                     : IsUsableResolution(driver.horizontalDpi, driver.verticalDpi));
  if (!usable) RefuseJob(queue, unusableCause, PageFault(paper, driver));
  // A PDF page has one resolution: the finest grid of whole device pixels,
  // which must itself be one that a page can be drawn at.
  const PaperGrid grid{sheet, driver.horizontalDpi, driver.verticalDpi, driver.raster, driver.landscapeTopOnRight};
  // Each resolution may be usable alone while the shared grid is not: 600 x 601 dpi share only 1
  // dpi.
  if (!IsUsableResolution(grid.Dpi(), grid.Dpi())) RefuseJob(queue, kNoWholeGridCause, ResolutionOf(driver));
  return {LayoutOf(sheet, orientation), grid, driver.blackOnly ? Inks::kBlackOnly : Inks::kColours};
}

PrinterSettings AddressDefaults(const IppDevice& device) {
  PrinterSettings settings;
  settings.orientation = kPortrait;
  settings.paperSize = device.defaultPaper;
  settings.paperSource = device.defaultSource;
  settings.quality = device.defaultQuality;
  return settings;
}

PrinterSettings AddressChecked(const IppDevice& device, const PrinterSettings& settings) {
  // No quality is needed for this model: it only serves to look up papers and sources.
  const Ppd model = std::make_shared<const PpdOptions>(device.ModelAt(std::nullopt));
  PrinterSettings checked = Checked(settings, AddressDefaults(device), model);
  if (settings.quality && device.HasQuality(*settings.quality)) checked.quality = settings.quality;
  return checked;
}

IppJobSetup AddressJob(const std::string& printer, const std::string& title, const IppDevice& device,
                       const PrinterSettings& asked) {
  if (!device.unusable.empty()) RefuseJob(printer, device.unusable);
  const PrinterSettings checked = AddressChecked(device, asked);
  // Built anew for the checked quality, since the device's resolution depends on it and PageOf
  // takes the resolution from this model.
  const Ppd model = std::make_shared<const PpdOptions>(device.ModelAt(checked.quality));
  const PpdPaper* paper = JobPaper(printer, model, asked, checked);
  const int orientation = checked.orientation.value_or(kPortrait);
  const JobPage page = PageOf(printer, model, paper, orientation, kUnusableDeviceCause);
  return IppJobSetup{title,         page.paper,      orientation == kLandscape, device.format,
                     device.colour, checked.quality, checked.paperSource};
}

}  // namespace slide_rule
