/*
 * Keeps a current printer with its validated settings and at most one open job, handing the real
 * work to the print system it owns. The first call that needs a printer takes the system's
 * default. Whether job_ is set is the whole printing state: while it is, changing printer or
 * settings throws; while it isn't, the page calls and EndDoc throw.
 */
#include "printing/access/Printer.h"

#include <utility>

#include "printing/access/PrinterErrors.h"

namespace slide_rule {
namespace {

constexpr const char* kNoDefaultPrinter = "デフォルト プリンタが存在しません";
constexpr const char* kPrinting = "現在印刷中です";
constexpr const char* kNotPrinting = "プリンタは印刷中ではありません";

}  // namespace

TPrinter::TPrinter(std::unique_ptr<PrintSystem> system) : system_(std::move(system)) {}

// The open job goes out of scope with the printer, which cancels it.
TPrinter::~TPrinter() = default;

const std::string& TPrinter::PrinterName() {
  if (!current_) {
    auto printer = system_->DefaultPrinter();
    if (!printer) throw EPrinter(kNoDefaultPrinter);
    // Read before current_ is set: if this throws, no printer is current yet and the next call
    // tries again.
    settings_ = system_->DefaultSettings(*printer);
    current_ = std::move(printer);
    ++generation_;
  }
  return *current_;
}

const PrinterSettings& TPrinter::Settings() {
  PrinterName();
  return settings_;
}

void TPrinter::CheckNotPrinting() const {
  if (job_) throw EPrinter(kPrinting);
}

void TPrinter::ApplySettings(const PrinterSettings& settings) {
  CheckNotPrinting();
  const std::string& printer = PrinterName();
  settings_ = system_->Validate(printer, settings);
}

void TPrinter::SelectPrinter(const std::string& printer, const PrinterSettings& settings) {
  CheckNotPrinting();
  // Validated into a local first, so a throw leaves the previous printer, its settings and the
  // generation as they were.
  PrinterSettings validated = system_->Validate(printer, settings);
  current_ = printer;
  settings_ = std::move(validated);
  ++generation_;
}

void TPrinter::BeginDoc() {
  CheckNotPrinting();
  const std::string& printer = PrinterName();
  auto job = system_->StartJob(printer, settings_, Title);
  // job_ is still empty here, so after a failed start BeginDoc can be called again.
  if (!job) throw EPrinter(kInvalidPrinterMessage);
  job_ = std::move(job);
}

void TPrinter::EndDoc() {
  // Taken out first: a job whose submission fails is cancelled, not left open.
  std::unique_ptr<PrintJob> job = std::move(job_);
  if (!job) throw EPrinter(kNotPrinting);
  job->Submit();
}

void TPrinter::Abort() { job_.reset(); }

PrintJob& TPrinter::OpenJob() {
  if (!job_) throw EPrinter(kNotPrinting);
  return *job_;
}

int TPrinter::PageWidth() { return OpenJob().PageWidth(); }
int TPrinter::PageHeight() { return OpenJob().PageHeight(); }
Canvas& TPrinter::GetCanvas() { return OpenJob().PageCanvas(); }

}  // namespace slide_rule
