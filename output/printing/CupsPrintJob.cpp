#include "output/printing/CupsPrintJob.h"

#include <cups/cups.h>

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <stdexcept>

#include "fonts/Typeface.h"
#include "output/printing/PrinterCanvas.h"
#include "output/printing/PrinterErrors.h"

namespace slide_rule {

CupsPrintJob::CupsPrintJob(std::string queue, std::string title, const QPageLayout& layout, int dpi,
                           JobOptions options)
    : queue_(std::move(queue)), title_(std::move(title)), options_(std::move(options)) {
  file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/slide-rule-print-XXXXXX.pdf");
  if (!file_->open()) throw EPrinter(kInvalidPrinterMessage);
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(dpi);
  writer_->setTitle(QString::fromStdString(title_));
  if (!writer_->setPageLayout(layout)) throw EPrinter(kInvalidPrinterMessage);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) throw EPrinter(kInvalidPrinterMessage);
  canvas_ = std::make_unique<PrinterCanvas>(*painter_, dpi, Typeface::Sheet());
}

CupsPrintJob::~CupsPrintJob() = default;

int CupsPrintJob::PageWidth() const { return writer_->width(); }

int CupsPrintJob::PageHeight() const { return writer_->height(); }

Canvas& CupsPrintJob::PageCanvas() { return *canvas_; }

void CupsPrintJob::Submit() {
  if (submitted_) throw std::logic_error("A print job is submitted only once");
  submitted_ = true;
  const bool written = painter_->end() && file_->flush();

  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [name, value] : options_) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
  const QByteArray path = QFile::encodeName(file_->fileName());
  const int job = written ? cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.c_str(), path.constData(), title_.c_str(),
                                           count, options)
                          : 0;
  cupsFreeOptions(count, options);
  // The scheduler has its own copy now (or refused it); ours goes at once.
  file_->remove();
  if (job == 0) throw EPrinter(kInvalidPrinterMessage);
}

}  // namespace slide_rule
