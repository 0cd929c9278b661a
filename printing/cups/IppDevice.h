#pragma once
// A printer known only by its address, which has no PPD: the device model
// read from what it says of itself over IPP (the printer attributes that
// cupsCopyDestInfo asks for too): its papers with their margins
// (media-col-database), paper sources, print qualities, colour mode, and the
// raster it takes (PWG raster or URF) with that raster's resolutions. The
// program writes that raster itself, so the device's pixels are its own.

#include <cups/ipp.h>
#include <cups/raster.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/access/PrintSystem.h"
#include "printing/cups/CupsPpd.h"

namespace slide_rule {

enum class RasterFormat { kPwg, kUrf };

// A resolution across the paper and along it, in dots per inch.
using Resolution = std::pair<int, int>;

struct IppDevice {
  // Why nothing can be printed on it (a cause told to the user); empty for
  // a usable printer.
  std::string unusable;
  // In media-col-database's order, one per paper size; each keyed by its
  // usual PPD name where it has one ("A4"), else by its PWG name.
  std::vector<PpdPaper> papers;
  std::optional<std::string> defaultPaper;
  std::vector<PaperSize> sources;  // media-source-supported
  std::optional<std::string> defaultSource;
  std::vector<int> qualities;  // print-quality-supported
  std::optional<int> defaultQuality;
  RasterFormat format = RasterFormat::kPwg;
  // The raster's resolutions, coarsest first.
  std::vector<Resolution> resolutions;
  // Prints colours (its default colour mode is colour and its raster has
  // an RGB type); otherwise the sheet goes as grey, every ink black.
  bool colour = false;

  // The resolution the printer's raster is made at for `quality` (its default
  // where none is given or it lacks it): the coarsest at draft, the finest at
  // high, the middle one at normal, as CUPS's driverless PPDs set them.
  // {0, 0} when it names none.
  Resolution ResolutionAt(std::optional<int> quality) const;
  // The model a PPD gives, at `quality`: papers, sources, and on each paper
  // the device's resolution and raster of the whole paper.
  PpdOptions ModelAt(std::optional<int> quality) const;
  bool HasQuality(int quality) const;
};

// As IPP names the raster format, and the raster header its pixels: 8-bit
// RGB for a printer that prints colours, else 8-bit grey.
const char* DocumentFormat(RasterFormat format);
const char* RasterType(bool colour);

// The device of a Get-Printer-Attributes answer.
IppDevice ReadIppDevice(ipp_t* attributes);

// The raster of the whole paper at `resolution`, as the printer receives it:
// its size in device pixels follows from the paper's size in hundredths of a
// millimetre, as cupsRasterInitPWGHeader reckons it.
PaperGrid::Raster WholePaperRaster(const PaperArea& paper, const Resolution& resolution);

// The header of the printer's raster of the whole paper of `type` ("sgray_8",
// "srgb_8"); none where libcups makes none.
std::optional<cups_page_header2_t> RasterHeader(const PaperArea& paper, const Resolution& resolution, const char* type);

// The paper's size in hundredths of a millimetre, as IPP gave it.
std::pair<int, int> PaperHundredthsOfMm(const PaperArea& paper);

}  // namespace slide_rule
