/*
 * Turns a printer's IPP attributes into an IppDevice, and that device into the model a PPD would
 * give. ReadIppDevice passes one IppDevice through a reader for each group of attributes; those
 * for papers, sources and qualities fill a list first and then choose a default from it.
 * ReadRaster settles the format, which decides where resolutions and colour support are read, and
 * sorts the resolutions because ResolutionAt picks them by position. ModelAt joins the papers with
 * the resolution of one quality, and RasterHeader has libcups reckon each page's size in pixels.
 */
#include "printing/cups/IppDevice.h"

#include <cups/pwg.h>
#include <cups/raster.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsDriverPage.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr double kHundredthsOfMmPerInch = 2540;

// At 72 points to the inch, A4's width of 21000 becomes 21000 * 72 / 2540, about 595.28 points;
// the double keeps the fraction, which PaperHundredthsOfMm needs to get back to 21000.
double Points(int hundredthsOfMm) { return hundredthsOfMm * double{kPointsPerInch} / kHundredthsOfMmPerInch; }

// The lookup matches plain integers only, so a value sent as a range counts as missing and gives
// `otherwise`.
int IntegerIn(ipp_t* collection, const char* name, int otherwise) {
  ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return attribute ? ippGetInteger(attribute, 0) : otherwise;
}

// The largest of media-<side>-margin-supported: for a paper that names no
// margin of its own, the widest the printer may need.
int WidestMargin(ipp_t* attributes, const char* supported) {
  // A printer without this attribute has a count of 0 here, which leaves the margin at 0.
  ipp_attribute_t* margins = ippFindAttribute(attributes, supported, IPP_TAG_INTEGER);
  int widest = 0;
  for (int i = 0; i < ippGetCount(margins); ++i) widest = std::max(widest, ippGetInteger(margins, i));
  return widest;
}

// Both the papers and media-default go through this function, so their keys can be compared:
// "iso_a4_210x297mm" becomes "A4" on either side. A name libcups doesn't know is its own key.
std::string PaperKey(const std::string& pwgName) {
  const pwg_media_t* known = pwgMediaForPWG(pwgName.c_str());
  return known && known->ppd ? known->ppd : pwgName;
}

// One entry of media-col-database; none for a range of custom sizes or an
// entry without a size.
std::optional<PpdPaper> PaperOf(ipp_t* attributes, ipp_t* media) {
  ipp_attribute_t* sizeAttribute = ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
  if (!size) return std::nullopt;
  const int width = IntegerIn(size, "x-dimension", 0);
  const int length = IntegerIn(size, "y-dimension", 0);
  // A custom size gives its dimensions as ranges, which IntegerIn reads as 0, so it is dropped
  // here.
  if (width <= 0 || length <= 0) return std::nullopt;
  const auto margin = [&](const char* name, const char* supported) {
    // Only a missing margin falls back to the widest one; a margin of 0 that the entry states
    // itself is kept, as a borderless paper has.
    return IntegerIn(media, name, WidestMargin(attributes, supported));
  };
  const int left = margin("media-left-margin", "media-left-margin-supported");
  const int right = margin("media-right-margin", "media-right-margin-supported");
  const int bottom = margin("media-bottom-margin", "media-bottom-margin-supported");
  const int top = margin("media-top-margin", "media-top-margin-supported");
  std::string name;
  if (ipp_attribute_t* named = ippFindAttribute(media, "media-size-name", IPP_TAG_ZERO)) {
    if (const char* text = ippGetString(named, 0, nullptr)) name = text;
  }
  // An entry may give only its dimensions. Its name is then looked up by size, and without one the
  // paper has no key and is left out.
  if (name.empty()) {
    const pwg_media_t* bySize = pwgMediaForSize(width, length);
    if (!bySize || !bySize->pwg) return std::nullopt;
    name = bySize->pwg;
  }
  const std::string key = PaperKey(name);
  // Margins are widths, but the area wants the positions of its edges, measured from the left and
  // the bottom. On A4 with margins of 423, the right edge is at 21000 - 423 = 20577, about 583.3
  // points, and the top at 29700 - 423 = 29277, about 829.9.
  return PpdPaper{
      {Points(width), Points(length), Points(left), Points(bottom), Points(width - right), Points(length - top)},
      {key, key}};
}

void ReadPapers(ipp_t* attributes, IppDevice& device) {
  ipp_attribute_t* database = ippFindAttribute(attributes, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
  for (int i = 0; i < ippGetCount(database); ++i) {
    std::optional<PpdPaper> paper = PaperOf(attributes, ippGetCollection(database, i));
    if (!paper) continue;
    // A size listed again (another source, type or a borderless variant)
    // is the first one's paper.
    const std::string& key = paper->paper.key;
    // Keys must stay unique, since ModelAt files its driver pages under them and a second paper
    // with the same key would overwrite the first one's page.
    const bool listed =
        std::any_of(device.papers.begin(), device.papers.end(), [&](const PpdPaper& p) { return p.paper.key == key; });
    if (!listed) device.papers.push_back(std::move(*paper));
  }
  if (ipp_attribute_t* byDefault = ippFindAttribute(attributes, "media-default", IPP_TAG_ZERO)) {
    if (const char* name = ippGetString(byDefault, 0, nullptr)) {
      const std::string key = PaperKey(name);
      for (const PpdPaper& paper : device.papers) {
        if (paper.paper.key == key) device.defaultPaper = key;
      }
    }
  }
  // Reached when media-default is missing or names a paper that was not read. With no papers at
  // all the default stays unset, and ReadIppDevice marks the device unusable.
  if (!device.defaultPaper && !device.papers.empty()) device.defaultPaper = device.papers.front().paper.key;
}

// An absent attribute gives an empty list, and values that are not strings are skipped, so callers
// need no checks of their own.
std::vector<std::string> Keywords(ipp_t* attributes, const char* name) {
  std::vector<std::string> keywords;
  ipp_attribute_t* attribute = ippFindAttribute(attributes, name, IPP_TAG_ZERO);
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    if (const char* keyword = ippGetString(attribute, i, nullptr)) keywords.emplace_back(keyword);
  }
  return keywords;
}

bool Has(const std::vector<std::string>& keywords, std::string_view keyword) {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void ReadSources(ipp_t* attributes, IppDevice& device) {
  for (const std::string& source : Keywords(attributes, "media-source-supported")) {
    device.sources.push_back({source, source});
  }
  if (device.sources.empty()) return;
  std::string chosen;
  if (ipp_attribute_t* media = ippFindAttribute(attributes, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
    if (ipp_attribute_t* source = ippFindAttribute(ippGetCollection(media, 0), "media-source", IPP_TAG_ZERO)) {
      if (const char* keyword = ippGetString(source, 0, nullptr)) chosen = keyword;
    }
  }
  const bool listed = std::any_of(device.sources.begin(), device.sources.end(),
                                  [&](const PaperSize& source) { return source.key == chosen; });
  // The first source stands in when media-col-default names none or one that is not listed, so the
  // default is always among the sources.
  device.defaultSource = listed ? chosen : device.sources.front().key;
}

void ReadQualities(ipp_t* attributes, IppDevice& device) {
  ipp_attribute_t* supported = ippFindAttribute(attributes, "print-quality-supported", IPP_TAG_ENUM);
  for (int i = 0; i < ippGetCount(supported); ++i) device.qualities.push_back(ippGetInteger(supported, i));
  ipp_attribute_t* byDefault = ippFindAttribute(attributes, "print-quality-default", IPP_TAG_ENUM);
  // HasQuality searches the list filled just above, so a default the printer doesn't list as
  // supported is ignored; ResolutionAt then falls back to normal.
  if (byDefault && device.HasQuality(ippGetInteger(byDefault, 0))) device.defaultQuality = ippGetInteger(byDefault, 0);
}

// A resolution in whole dots per inch; none for one that is not.
std::optional<Resolution> InDotsPerInch(int x, int y, ipp_res_t units) {
  if (units == IPP_RES_PER_INCH) return Resolution{x, y};
  // Dots per centimetre: whole dots per inch only where 2.54 times them is.
  if (x * 254 % 100 != 0 || y * 254 % 100 != 0) return std::nullopt;
  // 50 dots per centimetre give 12700 / 100 = 127 dots per inch; 118 would give 29972 / 100, which
  // is not whole, and was turned away above.
  return Resolution{x * 254 / 100, y * 254 / 100};
}

void ReadPwgResolutions(ipp_t* attributes, IppDevice& device) {
  ipp_attribute_t* supported =
      ippFindAttribute(attributes, "pwg-raster-document-resolution-supported", IPP_TAG_RESOLUTION);
  for (int i = 0; i < ippGetCount(supported); ++i) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(supported, i, &y, &units);
    if (const auto dpi = InDotsPerInch(x, y, units); dpi && dpi->first > 0 && dpi->second > 0) {
      device.resolutions.push_back(*dpi);
    }
  }
}

// "RS300-600": the square resolutions URF takes.
void ReadUrfResolutions(const std::vector<std::string>& urf, IppDevice& device) {
  for (const std::string& keyword : urf) {
    if (keyword.rfind("RS", 0) != 0) continue;
    const char* next = keyword.data() + 2;
    const char* const end = keyword.data() + keyword.size();
    while (next < end) {
      int dpi = 0;
      const auto [after, error] = std::from_chars(next, end, dpi);
      // A part that is not a positive number ends this keyword, but the resolutions already read
      // from it stay.
      if (error != std::errc() || dpi <= 0) break;
      device.resolutions.push_back({dpi, dpi});
      // In "RS300-600" the first number stops at the dash, which is stepped over so that the next
      // round reads 600. Any other character is left in place and ends the loop as an unreadable
      // number.
      next = after + (after < end && *after == '-' ? 1 : 0);
      if (after == end) break;
    }
  }
}

// The raster the printer takes: PWG where it takes both.
void ReadRaster(ipp_t* attributes, IppDevice& device) {
  const std::vector<std::string> formats = Keywords(attributes, "document-format-supported");
  const std::vector<std::string> modes = Keywords(attributes, "print-color-mode-supported");
  const std::vector<std::string> defaultMode = Keywords(attributes, "print-color-mode-default");
  // A default of "auto" counts as colour only where the printer also lists "color"; a missing
  // default counts as grey. The raster format must then offer 8-bit RGB too.
  const bool colourChosen = !defaultMode.empty() &&
                            (defaultMode.front() == "color" || (defaultMode.front() == "auto" && Has(modes, "color")));
  if (Has(formats, "image/pwg-raster")) {
    device.format = RasterFormat::kPwg;
    ReadPwgResolutions(attributes, device);
    device.colour = colourChosen && Has(Keywords(attributes, "pwg-raster-document-type-supported"), "srgb_8");
  } else if (Has(formats, "image/urf")) {
    device.format = RasterFormat::kUrf;
    const std::vector<std::string> urf = Keywords(attributes, "urf-supported");
    ReadUrfResolutions(urf, device);
    device.colour = colourChosen && Has(urf, "SRGB24");
  } else {
    device.unusable = kNoRasterFormatCause;
    return;
  }
  // Ordered by dots per square inch, so 600 x 300 (180000) comes before 600 x 600 (360000).
  // ResolutionAt relies on this order. The products are taken as long long so that large values
  // don't overflow an int.
  std::sort(device.resolutions.begin(), device.resolutions.end(), [](const Resolution& a, const Resolution& b) {
    return static_cast<long long>(a.first) * a.second < static_cast<long long>(b.first) * b.second;
  });
  device.resolutions.erase(std::unique(device.resolutions.begin(), device.resolutions.end()), device.resolutions.end());
  if (device.resolutions.empty()) device.unusable = kNoResolutionCause;
}

}  // namespace

IppDevice ReadIppDevice(ipp_t* attributes) {
  IppDevice device;
  ReadPapers(attributes, device);
  ReadSources(attributes, device);
  ReadQualities(attributes, device);
  ReadRaster(attributes, device);
  // Checked last, and only when ReadRaster found no cause, so a raster problem is the one reported
  // when papers are missing as well.
  if (device.unusable.empty() && device.papers.empty()) device.unusable = kNoPaperSizeCause;
  return device;
}

bool IppDevice::HasQuality(int quality) const {
  return std::find(qualities.begin(), qualities.end(), quality) != qualities.end();
}

Resolution IppDevice::ResolutionAt(std::optional<int> quality) const {
  if (resolutions.empty()) return {0, 0};
  // A quality the printer doesn't list gives way to its default, and without a default to normal.
  const int chosen = quality && HasQuality(*quality) ? *quality : defaultQuality.value_or(kNormalQuality);
  if (chosen == kDraftQuality) return resolutions.front();
  if (chosen == kHighQuality) return resolutions.back();
  // Of 300, 600 and 1200 dpi, index 3 / 2 = 1 picks 600. Of two resolutions it picks the finer,
  // and a single one serves every quality.
  return resolutions[resolutions.size() / 2];
}

std::pair<int, int> PaperHundredthsOfMm(const PaperArea& paper) {
  const auto hundredths = [](double points) {
    // Rounding undoes the conversion in Points exactly; cutting off the fraction could turn 21000
    // into 20999 and change the raster's size.
    return static_cast<int>(std::lround(points * kHundredthsOfMmPerInch / kPointsPerInch));
  };
  return {hundredths(paper.width), hundredths(paper.length)};
}

std::optional<cups_page_header2_t> RasterHeader(const PaperArea& paper, const Resolution& resolution,
                                                const char* type) {
  const auto [width, length] = PaperHundredthsOfMm(paper);
  // The header names the paper by its PWG name: that of its size where it
  // has one.
  const pwg_media_t* known = pwgMediaForSize(width, length);
  // The size stays the paper's own, not that of the known paper, because pwgMediaForSize also
  // matches sizes that are slightly off.
  pwg_media_t media{known && known->pwg ? known->pwg : "", nullptr, nullptr, width, length};
  cups_page_header2_t header{};
  if (!cupsRasterInitPWGHeader(&header, &media, type, resolution.first, resolution.second, "one-sided", nullptr)) {
    return std::nullopt;
  }
  return header;
}

PaperGrid::Raster WholePaperRaster(const PaperArea& paper, const Resolution& resolution) {
  // Grey serves for colour printers too, as the pixel type doesn't affect width and height.
  // IppRasterJob::Submit makes the header again with the real type and refuses the job if its size
  // differs from this raster.
  const std::optional<cups_page_header2_t> header = RasterHeader(paper, resolution, "sgray_8");
  if (!header) return {};
  return {0, paper.length, Clamped(header->cupsWidth), Clamped(header->cupsHeight)};
}

PpdOptions IppDevice::ModelAt(std::optional<int> quality) const {
  PpdOptions model;
  model.unusable = unusable;
  model.papers = papers;
  model.defaultPaper = defaultPaper;
  model.sources = sources;
  model.defaultSource = defaultSource;
  // The resolution, and with it each raster below, depends on the quality, so a model holds for
  // one quality only.
  const Resolution resolution = ResolutionAt(quality);
  // The raster covers the whole paper, which the program lays out itself:
  // a landscape sheet goes with its top on the paper's right edge.
  DriverPage page{resolution.first, resolution.second, std::nullopt, true, !colour, {}};
  // Copied before the loop sets a raster, so the default page has a resolution but no raster of
  // its own.
  model.defaultDriverPage = page;
  for (const PpdPaper& paper : papers) {
    page.raster = WholePaperRaster(paper, resolution);
    model.driverPages[paper.paper.key] = page;
  }
  return model;
}

const char* DocumentFormat(RasterFormat format) {
  return format == RasterFormat::kPwg ? "image/pwg-raster" : "image/urf";
}

// RasterHeader takes these names for URF as well as PWG. The type must follow the same flag as the
// pixels: PutPixel writes three bytes a pixel in colour and one in grey, and the header sets the
// length of a row.
const char* RasterType(bool colour) { return colour ? "srgb_8" : "sgray_8"; }

}  // namespace slide_rule
