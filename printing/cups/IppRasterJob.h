#pragma once
// A print job for a printer reached by its address: the page is drawn on the
// raster canvas at the device's finest whole grid, and Submit sends it as the
// printer's own raster of the whole paper (PWG raster or URF), each pixel of
// the drawing a whole block of device pixels, in one Print-Job request; the
// raster is made whole in memory first, so that only the printer's own time
// counts against its deadline.
// Nothing reaches the printer before Submit; a job destroyed before it is
// dropped, and one cut off while sending is aborted by the printer.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "printing/cups/CupsSession.h"

#include "page/PageGrid.h"
#include "printing/access/PrintSystem.h"
#include "printing/cups/IppDevice.h"
#include "raster/Bitmap.h"

namespace slide_rule {

class BitmapCanvas;
class Typeface;

// Where a job's document goes, through a session: the printer's own for one
// reached by its address, or the scheduler's for a queue that passes it on
// unchanged to that printer (a queue without a PPD).
class DocumentSink {
 public:
  // `printer` names the printer in failures.
  DocumentSink(CupsSession& session, std::string printerUri, std::string resource, std::string printer);

  // The printer-uri of the job's request.
  const std::string& PrinterUri() const { return printerUri_; }
  // Sends the request (which it takes); the document follows.
  void Start(ipp_t* request);
  // Each piece of the document; false when it could not be sent, which
  // Finish then reports. Never throws: it is called from libcups's writer.
  bool Write(const char* data, std::size_t length);
  // The answer to the request; throws EPrinter when a piece could not be
  // sent or no answer came.
  Ipp Finish();
  // After Finish threw: asks for a password the printer wanted only once
  // the document had begun; true when the document is to go again.
  bool AskPassword();
  // Throws the invalid-printer failure with the printer's name and `cause`.
  [[noreturn]] void Refuse(const std::string& cause, const std::string& detail) const;

 private:
  CupsSession& session_;
  std::string printerUri_;
  std::string resource_;
  std::string printer_;
  std::exception_ptr failure_;
  // Made in this order at Start, ended in reverse.
  std::optional<CupsSession::CredentialsScope> credentials_;
  std::optional<CupsSession::Exchange> exchange_;
};

// The printer reached by its address, through its own session; a
// scheduler's queue. The session must outlive the sink.
std::unique_ptr<DocumentSink> AddressSink(CupsSession& printer);
std::unique_ptr<DocumentSink> QueueSink(CupsSession& session, const std::string& queue);

struct IppJobSetup {
  std::string title;
  // The paper with the device's resolution and its raster of the whole paper.
  PaperGrid paper;
  bool landscape = false;
  RasterFormat format = RasterFormat::kPwg;
  bool colour = false;
  std::optional<int> quality;
  std::optional<std::string> source;
};

class IppRasterJob : public PrintJob {
 public:
  // The face must outlive the job, as must what `sink` refers to.
  IppRasterJob(Typeface& face, IppJobSetup setup, std::unique_ptr<DocumentSink> sink);
  ~IppRasterJob() override;

  int PageWidth() const override;
  int PageHeight() const override;
  Canvas& PageCanvas() override;
  // Throws EPrinter when the printer cannot be reached or refuses the job.
  void Submit() override;

 private:
  // Sends the document in one request; the printer's answer.
  Ipp Send(const std::string& document);

  IppJobSetup setup_;
  std::unique_ptr<DocumentSink> sink_;
  // The printable area on the portrait paper, in the drawing's pixels.
  PagePlacement area_;
  bool submitted_ = false;
  TBitmap sheet_;
  std::unique_ptr<BitmapCanvas> canvas_;
};

// One row of the printer's raster: the device pixels of raster row `row`,
// each the drawing's pixel that covers it (white outside the drawing), as
// 8-bit grey (every ink black) or 8-bit RGB; the drawing in either pixel
// format. Exposed for the tests.
void RasterRow(const TBitmap& sheet, const PaperGrid& paper, const PagePlacement& area, bool landscape, bool colour,
               int row, unsigned char* out);

}  // namespace slide_rule
