#include "printing/cups/IppRasterJob.h"

#include <cups/raster.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/CupsQueues.h"
#include "printing/cups/IppAddress.h"
#include "raster/BitmapCanvas.h"
#include "raster/Palette.h"

namespace slide_rule {
namespace {

struct RasterCloser {
  void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

// The raster stream's bytes go on as the request's document.
ssize_t WriteToSink(void* context, unsigned char* data, size_t length) {
  auto* sink = static_cast<DocumentSink*>(context);
  return sink->Write(reinterpret_cast<const char*>(data), length) ? static_cast<ssize_t>(length) : -1;
}

class PrinterSink : public DocumentSink {
 public:
  explicit PrinterSink(std::string uri) : uri_(std::move(uri)) {}
  std::string PrinterUri() const override { return uri_; }
  void Start(ipp_t* request) override {
    const Ipp owned(request);
    printer_ = std::make_unique<IppConnection>(uri_);
    const http_status_t sent =
        cupsSendRequest(printer_->Http(), owned.get(), printer_->Resource().c_str(), CUPS_LENGTH_VARIABLE);
    if (sent != HTTP_STATUS_CONTINUE) Refuse(kUnreachableAddressCause, httpStatus(sent));
  }
  bool Write(const char* data, std::size_t length) override {
    written_ = written_ && cupsWriteRequestData(printer_->Http(), data, length) == HTTP_STATUS_CONTINUE;
    return written_;
  }
  Ipp Finish() override {
    // Closing the connection unanswered cuts the job off at the printer.
    if (!written_) Refuse(kUnreachableAddressCause, cupsLastErrorString());
    Ipp response(cupsGetResponse(printer_->Http(), printer_->Resource().c_str()));
    if (!response) Refuse(kUnreachableAddressCause, cupsLastErrorString());
    return response;
  }
  void Refuse(const std::string& cause, const std::string& detail) const override { RefuseJob(uri_, cause, detail); }

 private:
  std::string uri_;
  std::unique_ptr<IppConnection> printer_;
  bool written_ = true;
};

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

ipp_t* PrintJobRequest(const IppJobSetup& setup, const std::string& printerUri, const char* format) {
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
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
void PutPixel(TColor color, bool colour, unsigned char*& out) {
  if (colour) {
    *out++ = static_cast<unsigned char>(color);
    *out++ = static_cast<unsigned char>(color >> 8);
    *out++ = static_cast<unsigned char>(color >> 16);
  } else {
    *out++ = color == clWhite ? 0xFF : 0x00;
  }
}

TColor ColorAt(const TBitmap& sheet, int x, int y) {
  if (sheet.PixelFormat() == TPixelFormat::pf4bit) {
    return kVgaPalette[FourBitIndexAt(sheet.ScanLine(y), static_cast<std::size_t>(x))];
  }
  return ColorOfDeviceInk(sheet.DeviceScanLine(y)[x]);
}

// A queue of the scheduler that passes the document on unchanged.
class SchedulerSink : public DocumentSink {
 public:
  SchedulerSink(CupsSession& session, std::string queue) : session_(session), queue_(std::move(queue)) {}
  std::string PrinterUri() const override { return slide_rule::PrinterUri(queue_); }
  void Start(ipp_t* request) override {
    // The password asked for the job serves its document too.
    credentials_.emplace(session_);
    exchange_.emplace(session_);
    session_.StartDocument(request, QueueResource(queue_));
  }
  bool Write(const char* data, std::size_t length) override {
    // Nothing may be thrown through libcups's raster writer.
    try {
      if (!failure_) session_.WriteDocument(data, length);
    } catch (...) {
      failure_ = std::current_exception();
    }
    return !failure_;
  }
  Ipp Finish() override {
    if (failure_) std::rethrow_exception(failure_);
    return session_.FinishDocument();
  }
  void Refuse(const std::string& cause, const std::string& detail) const override { RefuseJob(queue_, cause, detail); }

 private:
  CupsSession& session_;
  std::string queue_;
  std::exception_ptr failure_;
  // Made in this order at Start, ended in reverse.
  std::optional<CupsSession::CredentialsScope> credentials_;
  std::optional<CupsSession::Exchange> exchange_;
};

}  // namespace

std::unique_ptr<DocumentSink> QueueSink(CupsSession& session, const std::string& queue) {
  return std::make_unique<SchedulerSink>(session, queue);
}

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
    TColor color = clWhite;
    if (areaX >= 0 && areaX < area.width && areaY >= 0 && areaY < area.height) {
      // A landscape sheet lies with its top on the paper's right edge.
      const int sheetX = landscape ? areaY : areaX;
      const int sheetY = landscape ? area.width - 1 - areaX : areaY;
      color = ColorAt(sheet, sheetX, sheetY);
    }
    PutPixel(color, colour, out);
  }
}

std::unique_ptr<DocumentSink> AddressSink(const std::string& uri) { return std::make_unique<PrinterSink>(uri); }

IppRasterJob::IppRasterJob(Typeface& face, IppJobSetup setup, std::unique_ptr<DocumentSink> sink)
    : setup_(std::move(setup)), sink_(std::move(sink)) {
  const PaperArea& paper = setup_.paper.area;
  // The whole paper is the page: its printable area in whole device pixels.
  area_ = PlaceOnPaper(setup_.paper, QSizeF(paper.width, paper.length), false);
  const int width = setup_.landscape ? area_.height : area_.width;
  const int height = setup_.landscape ? area_.width : area_.height;
  // Every colour of the sheet is a palette colour, so four bits a pixel hold
  // it exactly in an eighth of the device format's memory: a whole A4 page
  // at 1200 dpi takes 68 MB, not 540.
  sheet_.SetPixelFormat(TPixelFormat::pf4bit);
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
  const std::optional<cups_page_header2_t> made = RasterHeader(
      setup_.paper.area, {setup_.paper.horizontalDpi, setup_.paper.verticalDpi}, RasterType(setup_.colour));
  if (!made || static_cast<int>(made->cupsWidth) != raster.width ||
      static_cast<int>(made->cupsHeight) != raster.height) {
    sink_->Refuse(kNoResolutionCause, cupsRasterErrorString());
  }
  cups_page_header2_t header = *made;
  const bool pwg = setup_.format == RasterFormat::kPwg;
  sink_->Start(PrintJobRequest(setup_, sink_->PrinterUri(), DocumentFormat(setup_.format)));
  bool written = false;
  {
    const std::unique_ptr<cups_raster_t, RasterCloser> stream(
        cupsRasterOpenIO(WriteToSink, sink_.get(), pwg ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE_APPLE));
    written = stream && cupsRasterWriteHeader2(stream.get(), &header);
    std::vector<unsigned char> row(header.cupsBytesPerLine);
    for (int y = 0; written && y < raster.height; ++y) {
      RasterRow(sheet_, setup_.paper, area_, setup_.landscape, setup_.colour, y, row.data());
      written = cupsRasterWritePixels(stream.get(), row.data(), header.cupsBytesPerLine) == header.cupsBytesPerLine;
    }
  }
  // A document cut short is never answered as a whole one.
  const Ipp response = sink_->Finish();
  if (!written) sink_->Refuse(kUnreachableAddressCause, cupsRasterErrorString());
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    ipp_attribute_t* message = ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT);
    sink_->Refuse(kPrinterRefusedJobCause,
                  message ? ippGetString(message, 0, nullptr) : ippErrorString(ippGetStatusCode(response.get())));
  }
}

}  // namespace slide_rule
