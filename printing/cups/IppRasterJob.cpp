#include "printing/cups/IppRasterJob.h"

#include <cups/raster.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/CupsQueues.h"
#include "raster/BitmapCanvas.h"
#include "raster/Palette.h"

namespace slide_rule {
namespace {

struct RasterCloser {
  void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

// The pieces the document goes to the printer in.
constexpr std::size_t kPieceBytes = 65536;

// The raster stream's bytes, gathered in memory.
ssize_t Gather(void* context, unsigned char* data, size_t length) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(data), length);
  return static_cast<ssize_t>(length);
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

}  // namespace

DocumentSink::DocumentSink(CupsSession& session, std::string printerUri, std::string resource, std::string printer)
    : session_(session),
      printerUri_(std::move(printerUri)),
      resource_(std::move(resource)),
      printer_(std::move(printer)) {}

void DocumentSink::Start(ipp_t* request) {
  // A password given for the job serves it when sent again.
  if (!credentials_) credentials_.emplace(session_);
  failure_ = nullptr;
  exchange_.reset();
  exchange_.emplace(session_);
  session_.StartDocument(request, resource_);
}

bool DocumentSink::Write(const char* data, std::size_t length) {
  // Nothing may be thrown through libcups's raster writer.
  try {
    if (!failure_) session_.WriteDocument(data, length);
  } catch (...) {
    failure_ = std::current_exception();
  }
  return !failure_;
}

Ipp DocumentSink::Finish() {
  if (failure_) std::rethrow_exception(failure_);
  return session_.FinishDocument();
}

bool DocumentSink::AskPassword() {
  exchange_.reset();
  return session_.AskPasswordForDocument(resource_);
}

void DocumentSink::Refuse(const std::string& cause, const std::string& detail) const {
  RefuseJob(printer_, cause, detail);
}

std::unique_ptr<DocumentSink> QueueSink(CupsSession& session, const std::string& queue) {
  return std::make_unique<DocumentSink>(session, slide_rule::PrinterUri(queue), QueueResource(queue), queue);
}

std::unique_ptr<DocumentSink> AddressSink(CupsSession& printer) {
  return std::make_unique<DocumentSink>(printer, printer.Name(), printer.Resource(), printer.Name());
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
  // The whole document is made before the printer is asked, so that the
  // printer's deadline counts its own time, not the drawing's; nearly all
  // white, the raster packs small.
  std::string document;
  {
    const bool pwg = setup_.format == RasterFormat::kPwg;
    const std::unique_ptr<cups_raster_t, RasterCloser> stream(
        cupsRasterOpenIO(Gather, &document, pwg ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE_APPLE));
    if (!stream || !cupsRasterWriteHeader2(stream.get(), &header)) {
      sink_->Refuse(kNoResolutionCause, cupsRasterErrorString());
    }
    std::vector<unsigned char> row(header.cupsBytesPerLine);
    for (int y = 0; y < raster.height; ++y) {
      RasterRow(sheet_, setup_.paper, area_, setup_.landscape, setup_.colour, y, row.data());
      cupsRasterWritePixels(stream.get(), row.data(), header.cupsBytesPerLine);
    }
  }
  const Ipp response = Send(document);
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    ipp_attribute_t* message = ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT);
    sink_->Refuse(kPrinterRefusedJobCause,
                  message ? ippGetString(message, 0, nullptr) : ippErrorString(ippGetStatusCode(response.get())));
  }
}

Ipp IppRasterJob::Send(const std::string& document) {
  for (;;) {
    try {
      sink_->Start(PrintJobRequest(setup_, sink_->PrinterUri(), DocumentFormat(setup_.format)));
      for (std::size_t at = 0; at < document.size(); at += kPieceBytes) {
        if (!sink_->Write(document.data() + at, std::min(kPieceBytes, document.size() - at))) break;
      }
      // A document cut short is never answered as a whole one.
      return sink_->Finish();
    } catch (const EPrinter&) {
      if (!sink_->AskPassword()) throw;
    }
  }
}

}  // namespace slide_rule
