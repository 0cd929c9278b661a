#pragma once
// A print job for a CUPS queue: the page is drawn into a private temporary
// PDF, which Submit hands to the queue as one job. A job destroyed without
// Submit sends nothing and leaves no file behind.

#include <QPageLayout>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "output/printing/PrintSystem.h"

class QPainter;
class QPdfWriter;
class QTemporaryFile;

namespace slide_rule {

class PrinterCanvas;

using JobOptions = std::vector<std::pair<std::string, std::string>>;

class CupsPrintJob : public PrintJob {
 public:
  // Opens the page at `dpi` dots per inch; throws EPrinter when the PDF cannot
  // be started. `options` go with the job to the queue.
  CupsPrintJob(std::string queue, std::string title, const QPageLayout& layout, int dpi, JobOptions options);
  ~CupsPrintJob() override;

  int PageWidth() const override;
  int PageHeight() const override;
  Canvas& PageCanvas() override;
  // Throws EPrinter when the queue does not take the job; the job is over
  // either way.
  void Submit() override;

 private:
  std::string queue_;
  std::string title_;
  JobOptions options_;
  bool submitted_ = false;
  // Declared in the order of their making, so that they end in reverse.
  std::unique_ptr<QTemporaryFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PrinterCanvas> canvas_;
};

}  // namespace slide_rule
