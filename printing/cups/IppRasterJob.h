#pragma once
// A print job for a printer reached by its address: the page is drawn on the
// raster canvas at the device's finest whole grid, and Submit sends it as the
// printer's own raster of the whole paper (PWG raster or URF), each pixel of
// the drawing a whole block of device pixels, in one Print-Job request.
// Nothing reaches the printer before Submit; a job destroyed before it is
// dropped, and one cut off while sending is aborted by the printer.

#include <memory>
#include <optional>
#include <string>

#include "page/PageGrid.h"
#include "printing/access/PrintSystem.h"
#include "printing/cups/IppDevice.h"
#include "raster/Bitmap.h"

namespace slide_rule {

class BitmapCanvas;
class Typeface;

struct IppJobSetup {
  std::string uri;
  std::string title;
  // The paper with the device's resolution and its raster of the whole paper.
  PaperGrid paper;
  std::string paperKey;
  bool landscape = false;
  RasterFormat format = RasterFormat::kPwg;
  bool colour = false;
  std::optional<int> quality;
  std::optional<std::string> source;
};

class IppRasterJob : public PrintJob {
 public:
  // The face must outlive the job.
  IppRasterJob(Typeface& face, IppJobSetup setup);
  ~IppRasterJob() override;

  int PageWidth() const override;
  int PageHeight() const override;
  Canvas& PageCanvas() override;
  // Throws EPrinter when the printer cannot be reached or refuses the job.
  void Submit() override;

 private:
  IppJobSetup setup_;
  // The printable area on the portrait paper, in the drawing's pixels.
  PagePlacement area_;
  bool submitted_ = false;
  TBitmap sheet_;
  std::unique_ptr<BitmapCanvas> canvas_;
};

// One row of the printer's raster: the device pixels of raster row `row`,
// each the drawing's pixel that covers it (white outside the drawing), as
// 8-bit grey (every ink black) or 8-bit RGB. Exposed for the tests.
void RasterRow(const TBitmap& sheet, const PaperGrid& paper, const PagePlacement& area, bool landscape, bool colour,
               int row, unsigned char* out);

}  // namespace slide_rule
