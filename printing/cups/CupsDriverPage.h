#pragma once
// What a queue's driver receives for a page: the resolution, the raster that
// CUPS's raster filter makes for it, and whether it prints black alone,
// worked out as the filters work them out, from the queue's PPD with its
// defaults and the job's choices marked (cupsRasterInterpretPPD).

#include <cups/ppd.h>

#include <optional>
#include <string>

#include "page/PageGrid.h"

namespace slide_rule {

struct DriverPage {
  int horizontalDpi = 300;
  int verticalDpi = 300;
  // For a driver that takes CUPS raster; none for one that takes the page
  // itself (PDF, PostScript), which its own raster engine renders.
  std::optional<PaperGrid::Raster> raster;
  // The queue prints black alone: every ink of the page comes out black.
  bool blackOnly = false;
  // Why the PPD makes no page for the driver, when it makes none.
  std::string fault;
};

// The page for the options marked in `ppd`.
DriverPage DriverPageOf(ppd_file_t* ppd);

}  // namespace slide_rule
