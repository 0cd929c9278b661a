#include "tests/printing/DriverRaster.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sstream>

#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/PageComparison.h"

// A PostScript printer's imageable area is in its PPD, which the PPD
// interface alone reads.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace slide_rule {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

std::filesystem::path SchedulerFolderOfTest() {
  const char* folder = std::getenv("SLIDE_RULE_CUPS_FOLDER");
  if (!folder) {
    ADD_FAILURE() << "SLIDE_RULE_CUPS_FOLDER is not set; run the test through CTest";
    return {};
  }
  return folder;
}

struct PipeCloser {
  void operator()(FILE* pipe) const {
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cupsfilter failed";
  }
};

struct RasterCloser {
  void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

// White is all bits set in the additive colour spaces and none in the
// subtractive ones; none other is read.
bool WhiteIsAllOnes(cups_cspace_t space, bool& known) {
  known = true;
  switch (space) {
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_SW:
    case CUPS_CSPACE_RGB:
    case CUPS_CSPACE_SRGB:
    case CUPS_CSPACE_ADOBERGB: return true;
    case CUPS_CSPACE_K:
    case CUPS_CSPACE_CMY:
    case CUPS_CSPACE_CMYK:
    case CUPS_CSPACE_KCMY: return false;
    default: known = false; return false;
  }
}

// Some pixel of an 8-bit three-colour row has channels that differ.
bool HasColour(const unsigned char* row, const cups_page_header2_t& header) {
  if (header.cupsNumColors != 3 || header.cupsBitsPerColor != 8) return false;
  for (unsigned x = 0; x < header.cupsWidth; ++x) {
    const unsigned char* pixel = row + 3 * x;
    if (pixel[0] != pixel[1] || pixel[1] != pixel[2]) return true;
  }
  return false;
}

// Some channel of an 8-bit row lies between full and empty, as a colour
// printed in grey or a halftone's level does.
bool HasShade(const unsigned char* row, const cups_page_header2_t& header) {
  if (header.cupsBitsPerColor != 8) return false;
  const unsigned char* end = row + header.cupsBytesPerLine;
  return std::any_of(row, end, [](unsigned char c) { return c != 0 && c != 0xFF; });
}

// One row's pixels as ink / no ink.
void ReadInk(const unsigned char* row, const cups_page_header2_t& header, bool whiteIsOnes, unsigned char* ink) {
  const unsigned bits = header.cupsBitsPerPixel;
  if (bits >= 8) {
    const unsigned bytes = bits / 8;
    const unsigned char white = whiteIsOnes ? 0xFF : 0x00;
    for (unsigned x = 0; x < header.cupsWidth; ++x) {
      const unsigned char* pixel = row + x * bytes;
      ink[x] = std::any_of(pixel, pixel + bytes, [&](unsigned char b) { return b != white; }) ? 1 : 0;
    }
    return;
  }
  const unsigned mask = (1u << bits) - 1;
  const unsigned white = whiteIsOnes ? mask : 0;
  for (unsigned x = 0; x < header.cupsWidth; ++x) {
    const unsigned bit = x * bits;
    const unsigned value = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
    ink[x] = value != white ? 1 : 0;
  }
}

}  // namespace

InkPage InkPage::Turned(int degrees) const {
  InkPage turned;
  turned.header = header;
  turned.coloured = coloured;
  turned.shaded = shaded;
  turned.left = left;
  turned.top = top;
  turned.width = height;
  turned.height = width;
  turned.ink.assign(ink.size(), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Clockwise: the left column becomes the top row, read from the bottom up.
      const int tx = degrees == 90 ? height - 1 - y : y;
      const int ty = degrees == 90 ? x : width - 1 - x;
      turned.ink[static_cast<std::size_t>(ty) * static_cast<std::size_t>(turned.width) + static_cast<std::size_t>(tx)] =
          ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
  }
  return turned;
}

std::filesystem::path SpooledDocument(int job) {
  char name[32];
  std::snprintf(name, sizeof name, "d%05d-001", job);
  return SchedulerFolderOfTest() / "spool" / name;
}

std::filesystem::path SchedulerPpd(const std::string& queue) {
  return SchedulerFolderOfTest() / "etc" / "ppd" / (queue + ".ppd");
}

std::vector<std::string> JobFilterOptions(int job) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
  std::vector<std::string> options;
  if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    ADD_FAILURE() << "no attributes of job " << job << ": " << cupsLastErrorString();
    return options;
  }
  // The scheduler's own description of the job is no option of it.
  static const char* const kNotOptions[] = {"job-",     "time-at-",    "date-time-at-", "number-of-", "document-",
                                            "printer-", "compression", "attributes-",   "media-col"};
  for (ipp_attribute_t* a = ippFirstAttribute(response.get()); a; a = ippNextAttribute(response.get())) {
    const char* name = ippGetName(a);
    if (!name || ippGetGroupTag(a) != IPP_TAG_JOB) continue;
    const std::string key = name;
    if (std::any_of(std::begin(kNotOptions), std::end(kNotOptions),
                    [&](const char* prefix) { return key.rfind(prefix, 0) == 0; })) {
      continue;
    }
    char value[1024];
    ippAttributeString(a, value, sizeof value);
    options.push_back(key + "=" + value);
  }
  return options;
}

namespace {

struct PpdCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// The first page of the CUPS raster on `fd`; `source` names it in failures.
InkPage ReadRasterPage(int fd, const std::string& source) {
  InkPage page;
  std::unique_ptr<cups_raster_t, RasterCloser> raster(cupsRasterOpen(fd, CUPS_RASTER_READ));
  if (!raster || !cupsRasterReadHeader2(raster.get(), &page.header)) {
    ADD_FAILURE() << "no raster page from " << source;
    return page;
  }
  const cups_page_header2_t& header = page.header;
  bool known = false;
  const bool whiteIsOnes = WhiteIsAllOnes(header.cupsColorSpace, known);
  const unsigned bits = header.cupsBitsPerPixel;
  const bool readable = bits > 0 && (bits < 8 ? 8 % bits == 0 : bits % 8 == 0);
  if (!known || header.cupsColorOrder != CUPS_ORDER_CHUNKED || !readable) {
    ADD_FAILURE() << "raster of colour space " << header.cupsColorSpace << ", order " << header.cupsColorOrder << ", "
                  << header.cupsBitsPerPixel << " bits a pixel is not read";
    return page;
  }
  // Ghostscript's cups device, which CUPS's raster filter runs, puts the
  // raster's first column on the imaging box's left edge and its first row
  // the top margin below the paper's length in whole points (the header's
  // PageSize), a fraction of a point off the box's top edge on a paper of
  // fractional length (RasterOrigin checks this).
  page.left = header.cupsImagingBBox[0];
  page.top = static_cast<double>(header.PageSize[1]) - (header.cupsPageSize[1] - header.cupsImagingBBox[3]);
  page.width = static_cast<int>(header.cupsWidth);
  page.height = static_cast<int>(header.cupsHeight);
  page.ink.assign(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 0);
  std::vector<unsigned char> row(header.cupsBytesPerLine);
  for (int y = 0; y < page.height; ++y) {
    if (cupsRasterReadPixels(raster.get(), row.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine) {
      ADD_FAILURE() << "the raster ends at row " << y << " of " << page.height;
      break;
    }
    ReadInk(row.data(), header, whiteIsOnes, &page.ink[static_cast<std::size_t>(y) * header.cupsWidth]);
    page.coloured = page.coloured || HasColour(row.data(), header);
    page.shaded = page.shaded || HasShade(row.data(), header);
  }
  return page;
}

}  // namespace

InkPage ReceivedRaster(const std::filesystem::path& pdf, const std::filesystem::path& ppd,
                       const std::vector<std::string>& options) {
  std::string command = "cupsfilter -m application/vnd.cups-raster -c " +
                        Quoted(SchedulerFolderOfTest() / "etc" / "cups-files.conf") + " -p " + Quoted(ppd);
  for (const std::string& option : options) command += " -o " + Quoted(option);
  command += " " + Quoted(pdf) + " 2>/dev/null";
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  InkPage page = ReadRasterPage(fileno(pipe.get()), command);
  // The rest of the job (further pages) is read by nobody: drain it so that
  // cupsfilter ends normally.
  char rest[65536];
  while (std::fread(rest, 1, sizeof rest, pipe.get()) > 0) {
  }
  return page;
}

InkPage RasterFile(const std::filesystem::path& raster) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(raster.c_str(), "rb"), std::fclose);
  if (!file) {
    ADD_FAILURE() << "cannot open " << raster;
    return {};
  }
  return ReadRasterPage(fileno(file.get()), raster.string());
}

namespace {

// The imageable area of `paper` in `ppd` into the page's header, where a
// printer that takes no CUPS raster keeps it; false when there is none.
bool TakeImageableArea(InkPage& page, const std::filesystem::path& ppd, const std::string& paper) {
  const std::unique_ptr<ppd_file_t, PpdCloser> description(ppdOpenFile(ppd.c_str()));
  const ppd_size_t* size = description ? ppdPageSize(description.get(), paper.c_str()) : nullptr;
  if (!size) {
    ADD_FAILURE() << "no paper " << paper << " in " << ppd;
    return false;
  }
  const float box[] = {size->left, size->bottom, size->right, size->top};
  std::copy(std::begin(box), std::end(box), page.header.cupsImagingBBox);
  return true;
}

// The file of the printer's latest job: ippeveprinter names each "<job>-<name>.<ext>".
std::filesystem::path LatestJobFile(const std::filesystem::path& folder, const std::string& extension) {
  std::filesystem::path latest;
  long latestJob = -1;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != extension) continue;
    const long job = std::strtol(entry.path().filename().c_str(), nullptr, 10);
    if (job > latestJob) {
      latestJob = job;
      latest = entry.path();
    }
  }
  return latest;
}

}  // namespace

InkPage ReceivedByIppPrinter(const std::filesystem::path& folder, const std::string& extension,
                             const std::filesystem::path& ppd, const std::string& paper) {
  const std::filesystem::path received = LatestJobFile(folder, extension);
  if (received.empty()) {
    ADD_FAILURE() << "no " << extension << " file in " << folder;
    return {};
  }
  InkPage page = RasterFile(received);
  if (!TakeImageableArea(page, ppd, paper)) return {};
  const cups_page_header2_t& h = page.header;
  if (extension == ".urf" && h.HWResolution[0] > 0 && h.HWResolution[1] > 0) {
    // URF is the raster of the imageable area (see ReadRasterPage), padded
    // with whole pixels to the paper's width and length in whole pixels: its
    // columns lie on those of the area's left edge, and of the rows that the
    // raster engine's page (the length in whole points) has beyond the
    // paper's, the larger half is left out at the top (a raster of half the
    // vertical resolution has its rows doubled after).
    const double across = h.HWResolution[0];
    const double along = h.HWResolution[1];
    const double left = h.cupsImagingBBox[0];
    page.left = left - std::floor(left * across / 72 + 1e-6) * 72 / across;
    const double length = std::ceil(h.cupsPageSize[1] - 1e-3);
    const double engineRows = std::floor(length * along / 72 + 1e-6);
    const double leftOut = std::ceil((engineRows - page.height) / 2);
    page.top = length - leftOut * 72 / along;
  }
  return page;
}

InkPage ReceivedAtAddress(const std::filesystem::path& folder, const std::string& extension, double length,
                          const std::array<float, 4>& imageable) {
  const std::filesystem::path received = LatestJobFile(folder, extension);
  if (received.empty()) {
    ADD_FAILURE() << "no " << extension << " file in " << folder;
    return {};
  }
  InkPage page = RasterFile(received);
  std::copy(imageable.begin(), imageable.end(), page.header.cupsImagingBBox);
  page.left = 0;
  page.top = length;
  return page;
}

InkPage RenderedPostScript(const std::filesystem::path& postscript, const std::filesystem::path& ppd,
                           const std::string& paper) {
  InkPage page;
  if (!TakeImageableArea(page, ppd, paper)) return page;
  const QImage image = RenderAsPrinted(postscript);
  constexpr double kMetresPerInch = 0.0254;
  page.header.HWResolution[0] = static_cast<unsigned>(std::lround(image.dotsPerMeterX() * kMetresPerInch));
  page.header.HWResolution[1] = static_cast<unsigned>(std::lround(image.dotsPerMeterY() * kMetresPerInch));
  page.header.cupsWidth = static_cast<unsigned>(image.width());
  page.header.cupsHeight = static_cast<unsigned>(image.height());
  page.width = image.width();
  page.height = image.height();
  // Ghostscript lays its pixels from the paper's lower-left corner.
  page.left = 0;
  page.top = page.height * 72.0 / page.header.HWResolution[1];
  page.ink.assign(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 0);
  for (int y = 0; y < page.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < page.width; ++x) {
      const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
      page.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)] =
          (r & g & b) != 0xFF ? 1 : 0;
      page.coloured = page.coloured || r != g || g != b;
      page.shaded = page.shaded || (r != 0 && r != 0xFF) || (g != 0 && g != 0xFF) || (b != 0 && b != 0xFF);
    }
  }
  return page;
}

InkDifference CompareInkOutsideCells(const InkPage& page, QPoint origin, QSize block, const RasterSheet& sheet) {
  InkDifference difference;
  std::ostringstream where;
  const TBitmap& bitmap = sheet.bitmap;
  // Whole blocks from the origin, rounded down on both sides of it.
  const auto sheetPixel = [](int offset, int size) {
    return offset >= 0 ? offset / size : -((size - 1 - offset) / size);
  };
  for (int y = 0; y < page.height; ++y) {
    const int sheetY = sheetPixel(y - origin.y(), block.height());
    const bool rowOnSheet = sheetY >= 0 && sheetY < bitmap.Height();
    const std::uint32_t* sheetRow = rowOnSheet ? bitmap.DeviceScanLine(sheetY) : nullptr;
    for (int x = 0; x < page.width; ++x) {
      const int sheetX = sheetPixel(x - origin.x(), block.width());
      const bool onSheet = rowOnSheet && sheetX >= 0 && sheetX < bitmap.Width();
      const bool expected = onSheet && sheetRow[sheetX] != kWhitePixel;
      if (page.Inked(x, y) == expected) continue;
      if (onSheet && InTextCell(sheet, sheetX, sheetY)) continue;
      if (expected) ++difference.missing;
      if (difference.pixels++ < 8) {
        where << " (" << x << "," << y << ": sheet " << sheetX << "," << sheetY << ") "
              << (expected ? "missing" : "extra");
      }
    }
  }
  difference.firstFew = where.str();
  return difference;
}

}  // namespace slide_rule
