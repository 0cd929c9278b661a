#pragma once
// The device a queue prints on, for a paper and the marked options: its
// resolution across and along the paper, the raster that CUPS's raster
// filter makes for a raster driver, and whether it prints black alone,
// worked out as the filters work them out, from the queue's PPD with its
// defaults and the job's choices marked (cupsRasterInterpretPPD, for every
// kind of queue: a choice's PostScript code may set the resolution of a
// PostScript or driverless printer too). The printable area is the paper's
// (PpdPaper).

#include <cups/ppd.h>

#include <optional>
#include <string>

#include "page/PageGrid.h"

namespace slide_rule {

struct DriverPage {
  // Across the paper (portrait) and along it.
  int horizontalDpi = 300;
  int verticalDpi = 300;
  // For a driver that takes CUPS raster; none for one that takes the page
  // itself (PDF, PostScript), which its own raster engine renders.
  std::optional<PaperGrid::Raster> raster;
  // The spooler turns a landscape page's top onto the paper's right edge
  // (PaperGrid::landscapeTopOnRight).
  bool landscapeTopOnRight = false;
  // The queue prints black alone: every ink of the page comes out black.
  bool blackOnly = false;
  // Why the PPD makes no page for the driver, when it makes none.
  std::string fault;
};

// The page for the options marked in `ppd`.
DriverPage DriverPageOf(ppd_file_t* ppd);

// A count of a raster header clamped to an int's range: a PPD or a printer
// may ask for anything, and the caller refuses what it cannot print.
int Clamped(unsigned value);

}  // namespace slide_rule
