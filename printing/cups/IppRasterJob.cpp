#include "printing/cups/IppRasterJob.h"

#include <cups/raster.h>

#include <stdexcept>
#include <vector>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/IppAddress.h"
#include "raster/BitmapCanvas.h"

namespace slide_rule {
namespace {

struct RasterCloser {
  void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

// The raster stream's bytes go on as the request's document.
ssize_t WriteToPrinter(void* context, unsigned char* data, size_t length) {
  auto* http = static_cast<http_t*>(context);
  return cupsWriteRequestData(http, reinterpret_cast<const char*>(data), length) == HTTP_STATUS_CONTINUE
             ? static_cast<ssize_t>(length)
             : -1;
}

void AddMedia(ipp_t* request, const IppJobSetup& setup) {
  const auto [width, length] = PaperHundredthsOfMm(setup.paper.area);
  ipp_t* media = ippNew();
  ipp_t* size = ippNew();
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", width);
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", length);
  ippAddCollection(media, IPP_TAG_ZERO, "media-size", size);
  ippDelete(size);
  if (setup.source) {
    ippAddString(media, IPP_TAG_ZERO, IPP_TAG_KEYWORD, "media-source", nullptr, setup.source->c_str());
  }
  ippAddCollection(request, IPP_TAG_JOB, "media-col", media);
  ippDelete(media);
}

ipp_t* PrintJobRequest(const IppJobSetup& setup, const char* format) {
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, setup.uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, setup.title.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, format);
  AddMedia(request, setup);
  if (setup.quality) ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_ENUM, "print-quality", *setup.quality);
  ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "print-color-mode", nullptr,
               setup.colour ? "color" : "monochrome");
  return request;
}

// The ink of a drawing's pixel: white stays white; on a grey raster every
// other colour is black.
void PutPixel(std::uint32_t pixel, bool colour, unsigned char*& out) {
  if (colour) {
    *out++ = static_cast<unsigned char>(pixel >> 16);
    *out++ = static_cast<unsigned char>(pixel >> 8);
    *out++ = static_cast<unsigned char>(pixel);
  } else {
    *out++ = (pixel & 0xFFFFFFu) == 0xFFFFFFu ? 0xFF : 0x00;
  }
}

}  // namespace

void RasterRow(const TBitmap& sheet, const PaperGrid& paper, const PagePlacement& area, bool landscape, bool colour,
               int row, unsigned char* out) {
  const int xBlock = paper.horizontalDpi / paper.Dpi();
  const int yBlock = paper.verticalDpi / paper.Dpi();
  // The area's corner on the raster, in device pixels: whole ones.
  const long long left = std::llround(area.corner.x() * xBlock);
  const long long top = std::llround(area.corner.y() * yBlock);
  const int width = paper.raster ? paper.raster->width : 0;
  const long long y = row - top;
  const int areaY = y >= 0 ? static_cast<int>(y / yBlock) : -1;
  for (int column = 0; column < width; ++column) {
    const long long x = column - left;
    const int areaX = x >= 0 ? static_cast<int>(x / xBlock) : -1;
    std::uint32_t pixel = 0xFFFFFFFFu;
    if (areaX >= 0 && areaX < area.width && areaY >= 0 && areaY < area.height) {
      // A landscape sheet lies with its top on the paper's right edge.
      const int sheetX = landscape ? areaY : areaX;
      const int sheetY = landscape ? area.width - 1 - areaX : areaY;
      pixel = sheet.DeviceScanLine(sheetY)[sheetX];
    }
    PutPixel(pixel, colour, out);
  }
}

IppRasterJob::IppRasterJob(Typeface& face, IppJobSetup setup) : setup_(std::move(setup)) {
  const PaperArea& paper = setup_.paper.area;
  // The whole paper is the page: its printable area in whole device pixels.
  area_ = PlaceOnPaper(setup_.paper, QSizeF(paper.width, paper.length), false);
  const int width = setup_.landscape ? area_.height : area_.width;
  const int height = setup_.landscape ? area_.width : area_.height;
  sheet_.Reset(width, height, clWhite);
  canvas_ = std::make_unique<BitmapCanvas>(sheet_, setup_.paper.Dpi(), face);
}

IppRasterJob::~IppRasterJob() = default;

int IppRasterJob::PageWidth() const { return sheet_.Width(); }

int IppRasterJob::PageHeight() const { return sheet_.Height(); }

Canvas& IppRasterJob::PageCanvas() { return *canvas_; }

void IppRasterJob::Submit() {
  if (submitted_) throw std::logic_error("A print job is submitted only once");
  submitted_ = true;
  const PaperGrid::Raster raster = setup_.paper.raster.value_or(PaperGrid::Raster{});
  const IppConnection printer(setup_.uri);
  const std::optional<cups_page_header2_t> made = RasterHeader(
      setup_.paper.area, {setup_.paper.horizontalDpi, setup_.paper.verticalDpi}, RasterType(setup_.colour));
  if (!made || static_cast<int>(made->cupsWidth) != raster.width ||
      static_cast<int>(made->cupsHeight) != raster.height) {
    printer.Refuse(kNoResolutionCause, cupsRasterErrorString());
  }
  cups_page_header2_t header = *made;
  const bool pwg = setup_.format == RasterFormat::kPwg;
  ipp_t* request = PrintJobRequest(setup_, DocumentFormat(setup_.format));
  const http_status_t sent = cupsSendRequest(printer.Http(), request, printer.Resource().c_str(), CUPS_LENGTH_VARIABLE);
  ippDelete(request);
  if (sent != HTTP_STATUS_CONTINUE) printer.Refuse(kUnreachableAddressCause, httpStatus(sent));
  bool written = true;
  {
    const std::unique_ptr<cups_raster_t, RasterCloser> stream(
        cupsRasterOpenIO(WriteToPrinter, printer.Http(), pwg ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE_APPLE));
    written = stream && cupsRasterWriteHeader2(stream.get(), &header);
    std::vector<unsigned char> row(header.cupsBytesPerLine);
    for (int y = 0; written && y < raster.height; ++y) {
      RasterRow(sheet_, setup_.paper, area_, setup_.landscape, setup_.colour, y, row.data());
      written = cupsRasterWritePixels(stream.get(), row.data(), header.cupsBytesPerLine) == header.cupsBytesPerLine;
    }
  }
  // Closing the connection unanswered cuts the job off at the printer.
  if (!written) printer.Refuse(kUnreachableAddressCause, cupsLastErrorString());
  const Ipp response(cupsGetResponse(printer.Http(), printer.Resource().c_str()));
  if (!response) printer.Refuse(kUnreachableAddressCause, cupsLastErrorString());
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    ipp_attribute_t* message = ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT);
    printer.Refuse(kPrinterRefusedJobCause,
                   message ? ippGetString(message, 0, nullptr) : ippErrorString(ippGetStatusCode(response.get())));
  }
}

}  // namespace slide_rule
