// The sheet printed by the window's print step through private queues with
// Debian's raster drivers (the "drivers" scheduler of cups-fixture.sh), and
// the CUPS raster each driver receives for the job, made by CUPS's own
// filters from the job's document with the queue's PPD and the job's
// options: outside the text cells it has ink exactly where the raster canvas
// has, with the sheet at the fit width of the printable area in whole
// device pixels, at the area's top-left pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/SheetProportion.h"
#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSlideRule.h"
#include "printing/access/Printer.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DriverRaster.h"
#include "tests/printing/PageComparison.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

struct DriverCase {
  const char* name;
  const char* queue;
  const char* paper;
  bool colours;  // the queue prints the sheet's colours, not black alone
};

void PrintTo(const DriverCase& row, std::ostream* out) { *out << row.name; }

// The first whole device pixel at or after `points` from a page's edge, and
// the last one before; a hair's breadth of a float's rounding counts as none.
int PixelsAfter(double points, double dpi) { return static_cast<int>(std::ceil(points * dpi / 72 - 1e-3)); }
int PixelsBefore(double points, double dpi) { return static_cast<int>(std::floor(points * dpi / 72 + 1e-3)); }

// Where the sheet belongs on the raster page turned upright: the printable
// area (the header's imaging box, in points from the paper's lower-left
// corner) in whole pixels of the raster, turned the same way as the page.
// Ghostscript's cups device, which CUPS's raster filter runs, puts the
// raster's first column on the imaging box's left edge and its first row
// the top margin below the paper's length in whole points (the header's
// PageSize), a fraction of a point off the box's top edge on a paper of
// fractional length (RasterOrigin checks this).
struct Placement {
  QPoint origin;
  int width = 0;
};

Placement PlacementOn(const cups_page_header2_t& h, int degrees) {
  const double dpiX = h.HWResolution[0];
  const double dpiY = h.HWResolution[1];
  const float* box = h.cupsImagingBBox;
  const double rasterLeft = box[0];
  const double rasterTop = static_cast<double>(h.PageSize[1]) - (h.cupsPageSize[1] - box[3]);
  const int width = static_cast<int>(h.cupsWidth);
  const int height = static_cast<int>(h.cupsHeight);
  // The area on the portrait raster: pixels from its top-left corner.
  const int left = std::max(0, PixelsAfter(box[0] - rasterLeft, dpiX));
  const int right = std::min(width, PixelsBefore(box[2] - rasterLeft, dpiX));
  const int top = std::max(0, PixelsAfter(rasterTop - box[3], dpiY));
  const int bottom = std::min(height, PixelsBefore(rasterTop - box[1], dpiY));
  // Turned clockwise, the raster's bottom edge becomes the left one.
  const QRect area = degrees == 90 ? QRect(QPoint(height - bottom, left), QPoint(height - top - 1, right - 1))
                                   : QRect(QPoint(top, width - right), QPoint(bottom - 1, width - left - 1));
  return Placement{area.topLeft(), SheetWidthToFit(area.width(), area.height())};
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

class DriverRaster : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverRaster, HasTheRasterCanvasInkOutsideTheTextCells) {
  const DriverCase& row = GetParam();
  NkPrinterInstance instance(MakeCupsPrintSystem(testing::SheetFace()));
  instance.Printer().SelectPrinter(row.queue, {kLandscape, row.paper, std::nullopt});
  const auto before = QueueJobs(row.queue);
  PrintSlideRule(instance.NkPrinter());
  const auto added = NewJobs(before, SettledQueueJobs(row.queue));
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0].state, kJobCompleted);

  const InkPage page =
      ReceivedRaster(SpooledDocument(added[0].id), SchedulerPpd(row.queue), JobFilterOptions(added[0].id));
  ASSERT_GT(page.width, 0);
  const cups_page_header2_t& header = page.header;
  const int dpi = static_cast<int>(header.HWResolution[1]);
  std::optional<InkDifference> best;
  std::string tried;
  // Whichever way the spooler turned the landscape page, one quarter turn
  // brings the sheet upright; the other one differs almost everywhere.
  RasterSheet sheet;
  for (int degrees : {90, -90}) {
    const Placement placement = PlacementOn(header, degrees);
    if (sheet.bitmap.Width() != placement.width) {
      DrawRasterSheet(sheet, placement.width, SheetHeightFor(placement.width), dpi);
    }
    const InkPage turned = page.Turned(degrees);
    const InkDifference difference = CompareInkOutsideCells(turned, placement.origin, sheet);
    tried += " turned " + std::to_string(degrees) + ": " + std::to_string(difference.pixels) + " differ, " +
             std::to_string(difference.missing) + " missing," + difference.firstFew + ";";
    if (!best || difference.pixels < best->pixels) best = difference;
  }
  EXPECT_EQ(best->pixels, 0) << Described(header) << ";" << tried;
  EXPECT_EQ(best->missing, 0);
  EXPECT_EQ(page.coloured, row.colours);
  // Black alone is solid: no colour became a grey level to halftone.
  if (!row.colours) {
    EXPECT_FALSE(page.shaded);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverRaster,
                         // The sample LaserJet takes 1-bit black, Gutenprint's LaserJet 4 8-bit
                         // grey (300 dpi at its default quality, 600 at High), hpcups's CP2025
                         // 8-bit RGB, or 1-bit black in its grayscale mode; its papers are
                         // fractions of a point (A4 595.44 x 841.68, margins 14.4).
                         ::testing::Values(DriverCase{"SampleLaserJet300A4", "LaserJet300", "A4", false},
                                           DriverCase{"SampleLaserJet300Letter", "LaserJet300", "Letter", false},
                                           DriverCase{"SampleLaserJet600A4", "LaserJet600", "A4", false},
                                           DriverCase{"SampleLaserJet600Letter", "LaserJet600", "Letter", false},
                                           DriverCase{"GutenprintLaserJet4Default", "Gutenprint", "A4", false},
                                           DriverCase{"GutenprintLaserJet4High", "GutenprintHigh", "A4", false},
                                           DriverCase{"HpcupsCP2025At300A4", "CP2025Normal", "A4", true},
                                           DriverCase{"HpcupsCP2025At300Letter", "CP2025Normal", "Letter", true},
                                           DriverCase{"HpcupsCP2025At600A4", "CP2025Best", "A4", true},
                                           DriverCase{"HpcupsCP2025At600Letter", "CP2025Best", "Letter", true},
                                           DriverCase{"HpcupsCP2025GrayA4", "CP2025Gray", "A4", false}),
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
