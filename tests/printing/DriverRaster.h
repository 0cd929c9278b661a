#pragma once
// What a printer receives from CUPS, as ink / no ink per device pixel: the
// CUPS raster a driver receives (a job's PDF as the scheduler spooled it,
// run through CUPS's filters with the queue's PPD and the job's options by
// cupsfilter; or the raster the queue's own chain wrote to its device), read
// back with libcupsimage; or the PostScript a PostScript printer receives,
// rendered by ghostscript at the resolution its code sets.

#include <cups/raster.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace slide_rule {

struct RasterSheet;

// One page of a CUPS raster: its header and, per pixel, whether it has ink.
struct InkPage {
  // Of a page rendered from PostScript: the resolution (HWResolution), the
  // size (cupsWidth, cupsHeight) and the PPD's imageable area
  // (cupsImagingBBox).
  cups_page_header2_t header{};
  // Where the first column's left edge and the first row's top edge lie, in
  // points from the paper's lower-left corner.
  double left = 0;
  double top = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> ink;  // row by row, 1 where inked
  bool coloured = false;           // some pixel is neither white, grey nor black
  bool shaded = false;             // some 8-bit channel is neither full nor empty

  bool Inked(int x, int y) const {
    return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
  }
  // The page turned a quarter clockwise (degrees 90) or anticlockwise (-90).
  InkPage Turned(int degrees) const;
};

// The file a job's document was spooled into, kept by the driver scheduler
// (PreserveJobFiles).
std::filesystem::path SpooledDocument(int job);

// The queue's PPD as the scheduler keeps it, with the queue's defaults.
std::filesystem::path SchedulerPpd(const std::string& queue);

// The job's options as the scheduler hands them to the filters
// ("name=value", the PPD's and IPP's own), read from the scheduler.
std::vector<std::string> JobFilterOptions(int job);

// The first page of the raster that the queue's driver receives for the
// PDF, as CUPS's filters make it. Fails the test when it cannot be made or
// read, or its colour space is one this reader does not know.
InkPage ReceivedRaster(const std::filesystem::path& pdf, const std::filesystem::path& ppd,
                       const std::vector<std::string>& options);

// The first page of a CUPS raster file, as a queue whose printer takes CUPS
// raster itself writes it to its device.
InkPage RasterFile(const std::filesystem::path& raster);

// The first page of the raster that a driverless printer (ippeveprinter)
// keeping its jobs' files in `folder` received last, its files ending in
// `extension` (".pwg", ".urf"); the imageable area is that of `paper` in
// `ppd`. PWG raster starts from the paper's left edge and its length in
// whole points above its bottom, as the raster engine made it; URF is padded
// from the raster of the imageable area.
InkPage ReceivedByIppPrinter(const std::filesystem::path& folder, const std::string& extension,
                             const std::filesystem::path& ppd, const std::string& paper);

// The first page of the raster (".pwg", ".urf") that a printer reached by its
// address, keeping its jobs' files in `folder`, received last: the raster of
// the whole paper of `length` points from its top-left corner, as the
// program writes it; `imageable` is the paper's printable area (left,
// bottom, right, top in points from its lower-left corner) as the printer
// tells it.
InkPage ReceivedAtAddress(const std::filesystem::path& folder, const std::string& extension, double length,
                          const std::array<float, 4>& imageable);

// The first page of the PostScript a printer of `ppd` received on `paper`,
// rendered by ghostscript at the resolution the file's own code sets.
InkPage RenderedPostScript(const std::filesystem::path& postscript, const std::filesystem::path& ppd,
                           const std::string& paper);

// The page against the sheet placed with its top-left corner at `origin`,
// each sheet pixel a block of `block` page pixels, ink against ink: outside
// the text cells a page pixel has ink exactly where the sheet's pixel is not
// white.
struct InkDifference {
  long long pixels = 0;   // differing pixels outside the text cells
  long long missing = 0;  // of which the sheet has ink and the page none
  std::string firstFew;
};
InkDifference CompareInkOutsideCells(const InkPage& page, QPoint origin, QSize block, const RasterSheet& sheet);

}  // namespace slide_rule
