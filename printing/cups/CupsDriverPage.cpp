#include "printing/cups/CupsDriverPage.h"

#include <cups/raster.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "printing/cups/CupsPpd.h"

// The PPD interface is marked deprecated, but raster drivers are described
// by nothing else, and CUPS's raster filters read it so.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace slide_rule {
namespace {

// What the printer's filter takes from CUPS's filters.
enum class Input {
  kPage,        // the page itself (PDF, PostScript), which its own raster engine renders
  kRaster,      // CUPS raster of the imageable area: for a driver, or made URF (a driverless printer)
  kWholeSheet,  // PWG raster (a driverless printer), made from CUPS raster of the whole paper
};

// Its type from a PPD filter line (cupsFilter: "type cost program",
// cupsFilter2: "from-type to-type cost program").
Input InputOf(std::string_view filter) {
  // CUPS's filter pads the raster of the imageable area with whole pixels
  // to make URF of the whole paper.
  for (std::string_view type : {"application/vnd.cups-raster ", "image/urf "}) {
    if (filter.substr(0, type.size()) == type) return Input::kRaster;
  }
  constexpr std::string_view kPwg = "image/pwg-raster ";
  if (filter.substr(0, kPwg.size()) == kPwg) return Input::kWholeSheet;
  return Input::kPage;
}

Input InputOf(ppd_file_t* ppd) {
  for (int i = 0; i < ppd->num_filters; ++i) {
    if (const Input input = InputOf(ppd->filters[i]); input != Input::kPage) return input;
  }
  for (ppd_attr_t* filter = ppdFindAttr(ppd, "cupsFilter2", nullptr); filter;
       filter = ppdFindNextAttr(ppd, "cupsFilter2", nullptr)) {
    if (!filter->value) continue;
    if (const Input input = InputOf(filter->value); input != Input::kPage) return input;
  }
  return Input::kPage;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// A colour-mode option of the usual names set to grey or black.
bool GreyModeChosen(ppd_file_t* ppd) {
  static constexpr std::array<const char*, 4> kColourModes = {"ColorModel", "ColorMode", "SelectColor",
                                                              "print-color-mode"};
  for (const char* option : kColourModes) {
    const ppd_choice_t* choice = ppdFindMarkedChoice(ppd, option);
    if (!choice) continue;
    const std::string chosen = Lower(choice->choice);
    for (std::string_view grey : {"gray", "grey", "mono", "black"}) {
      if (chosen.find(grey) != std::string::npos) return true;
    }
  }
  return false;
}

// A driver that takes the page itself, where no marked choice's code sets
// the resolution: the marked Resolution choice, else the default one, else
// 300 dpi.
void ReadResolution(ppd_file_t* ppd, DriverPage& page) {
  const ppd_choice_t* resolution = ppdFindMarkedChoice(ppd, "Resolution");
  const ppd_attr_t* defaultResolution = ppdFindAttr(ppd, "DefaultResolution", nullptr);
  std::optional<std::pair<int, int>> dpi;
  if (resolution) dpi = ParseResolution(resolution->choice);
  if (!dpi && defaultResolution && defaultResolution->value) dpi = ParseResolution(defaultResolution->value);
  if (dpi) {
    page.horizontalDpi = dpi->first;
    page.verticalDpi = dpi->second;
  }
}

// cupsRasterInterpretPPD starts a page at 100 dpi: a header still at it had
// no resolution set by the marked choices (no printer's code asks for so
// coarse a one).
bool SetsResolution(const cups_page_header2_t& header) {
  return header.HWResolution[0] != 100 || header.HWResolution[1] != 100;
}

// CUPS's PDF filter turns a landscape page by the PPD's LandscapeOrientation,
// Minus90 where it names none (as a driverless printer's PPD does).
bool TurnsTopOnRight(ppd_file_t* ppd) {
  const ppd_attr_t* turn = ppdFindAttr(ppd, "LandscapeOrientation", nullptr);
  return !turn || !turn->value || std::string_view(turn->value) != "Plus90";
}

// Whole pixels in `points` at `dpi`, the nearest; none for what no page has.
int Pixels(double points, unsigned dpi) {
  const double count = std::round(points * dpi / 72);
  return count >= 0 && count <= 2147483647.0 ? static_cast<int>(count) : 0;
}

}  // namespace

DriverPage DriverPageOf(ppd_file_t* ppd) {
  DriverPage page;
  page.blackOnly = !ppd->color_device || GreyModeChosen(ppd);
  page.landscapeTopOnRight = TurnsTopOnRight(ppd);
  // The marked choices' PostScript code, as the raster filters run it; it
  // sets the resolution of a printer's own raster engine (a PostScript
  // printer, a driverless one) as much as a raster driver's.
  cups_page_header2_t header{};
  const bool interpreted = cupsRasterInterpretPPD(&header, ppd, 0, nullptr, nullptr) == 0;
  const Input input = InputOf(ppd);
  if (input == Input::kPage) {
    // A printer's own code may be more than CUPS's interpreter reads; what it
    // read still counts.
    if (SetsResolution(header)) {
      page.horizontalDpi = Clamped(header.HWResolution[0]);
      page.verticalDpi = Clamped(header.HWResolution[1]);
    } else {
      ReadResolution(ppd, page);
    }
    return page;
  }
  if (!interpreted) {
    page.horizontalDpi = page.verticalDpi = 0;
    page.fault = cupsRasterErrorString();
    return page;
  }
  page.horizontalDpi = Clamped(header.HWResolution[0]);
  page.verticalDpi = Clamped(header.HWResolution[1]);
  page.blackOnly = page.blackOnly || header.cupsNumColors == 1;
  // Ghostscript's cups device, which CUPS's raster filter runs, puts the
  // raster's first column on the imageable area's left edge, and its first
  // row the top margin below the paper's length rounded to whole points
  // (its PageSize; cupsRasterInterpretPPD's is cut short), which may lie a
  // fraction of a point off the imageable area's top edge.
  const double length = header.cupsPageSize[1];
  if (input == Input::kWholeSheet) {
    // The raster engine renders the whole paper for PWG raster, from its
    // left edge and from its length in whole points.
    page.raster = PaperGrid::Raster{0, std::round(length), Pixels(header.cupsPageSize[0], header.HWResolution[0]),
                                    Pixels(std::round(length), header.HWResolution[1])};
    return page;
  }
  const double topMargin = length - static_cast<double>(header.cupsImagingBBox[3]);
  page.raster = PaperGrid::Raster{header.cupsImagingBBox[0], std::round(length) - topMargin, Clamped(header.cupsWidth),
                                  Clamped(header.cupsHeight)};
  return page;
}

int Clamped(unsigned value) { return static_cast<int>(std::min<unsigned>(value, 2147483647u)); }

}  // namespace slide_rule
