/*
 * Draws a page through Qt into a PDF in an unnamed temporary file, then streams that file to a
 * CUPS queue as one job. The constructor builds the chain from descriptor to device, PDF writer,
 * painter and canvas; the caller draws on the canvas and then calls Submit once. Submit ends the
 * painter, which completes the PDF, before the file is read back through the same descriptor. The
 * device remembers its first write error, so that a full disk can be told from a page Qt cannot
 * make.
 */
#include "output/printing/CupsPrintJob.h"

#include <cups/cups.h>
#include <unistd.h>

#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "fonts/Typeface.h"
#include "output/printing/CupsSession.h"
#include "output/printing/PrinterCanvas.h"
#include "output/printing/PrinterErrors.h"

namespace slide_rule {
namespace {

// Owns the option array that libcups allocates. Copying is deleted because two holders would free
// the same list.
struct OptionsHolder {
  explicit OptionsHolder(const JobOptions& options) {
    // cupsAddOption may move the array and returns the new count, so both are updated on each
    // turn. A repeated name keeps its last value.
    for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  }
  ~OptionsHolder() { cupsFreeOptions(count, list); }
  OptionsHolder(const OptionsHolder&) = delete;
  OptionsHolder& operator=(const OptionsHolder&) = delete;
  int count = 0;
  cups_option_t* list = nullptr;
};

[[noreturn]] void ThrowTemporaryFileError(int error) {
  throw EPrinter(TemporaryFileMessage(FolderFailure(TemporaryFolder(), error)));
}

}  // namespace

DescriptorDevice::DescriptorDevice(int fd) : fd_(fd) {}

// The device is for writing only; SendToQueue reads the PDF from the descriptor itself.
qint64 DescriptorDevice::readData(char*, qint64) { return -1; }

// Writes the whole block or fails. If 4096 of 10000 bytes are taken, the next turn offers the
// remaining 5904 from offset 4096. After a failure further blocks are refused, which keeps the
// first error number.
qint64 DescriptorDevice::writeData(const char* data, qint64 size) {
  if (failure_ != 0) return -1;
  for (qint64 done = 0; done < size;) {
    const ssize_t written = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in: failure_ must be nonzero to count
      // as a failure.
      failure_ = written < 0 ? errno : EIO;
      return -1;
    }
    done += written;
  }
  return size;
}

CupsPrintJob::CupsPrintJob(CupsSession& session, std::string queue, std::string title, const QPageLayout& layout,
                           int dpi, JobOptions options)
    : session_(session),
      queue_(std::move(queue)),
      title_(std::move(title)),
      options_(std::move(options)),
      fd_(OpenUnnamedTemporaryFile()),
      file_(fd_.Get()) {
  // Unbuffered, so that each write reaches the descriptor at once and its error is known when
  // Failure is asked.
  file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  writer_ = std::make_unique<QPdfWriter>(&file_);
  writer_->setResolution(dpi);
  writer_->setTitle(QString::fromStdString(title_));
  // The layout must be set before the painter begins, because begin opens the first page with it.
  if (!writer_->setPageLayout(layout)) throw EPrinter(kInvalidPrinterMessage);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    if (file_.Failure() != 0) ThrowTemporaryFileError(file_.Failure());
    throw EPrinter(kInvalidPrinterMessage);
  }
  canvas_ = std::make_unique<PrinterCanvas>(*painter_, dpi, Typeface::Sheet());
}

// Defined here because the header only forward-declares types that the unique_ptr members delete.
CupsPrintJob::~CupsPrintJob() = default;

int CupsPrintJob::PageWidth() const { return writer_->width(); }

int CupsPrintJob::PageHeight() const { return writer_->height(); }

Canvas& CupsPrintJob::PageCanvas() { return *canvas_; }

void CupsPrintJob::FinishPdf() {
  // Ending the painter writes the rest of the PDF, so the write error is looked at only
  // afterwards.
  const bool ended = painter_->end();
  if (file_.Failure() != 0) ThrowTemporaryFileError(file_.Failure());
  if (!ended) throw EPrinter(kInvalidPrinterMessage);
}

void CupsPrintJob::Submit() {
  if (submitted_) throw std::logic_error("A print job is submitted only once");
  // Set before the work, so that a failed submission cannot be tried again on a painter that has
  // ended.
  submitted_ = true;
  FinishPdf();
  SendToQueue();
}

void CupsPrintJob::SendToQueue() {
  http_t* http = session_.Connection();
  // The password asked for the job's first request serves its others, and
  // is forgotten with the job.
  const CupsSession::CredentialsScope credentials(session_);
  const OptionsHolder options(options_);
  const int job = cupsCreateJob(http, queue_.c_str(), title_.c_str(), options.count, options.list);
  if (job == 0) {
    session_.CheckReached();
    throw EPrinter(kInvalidPrinterMessage);
  }
  // Drawing left the file offset at the end; without the seek the first read would find nothing.
  bool sent = lseek(fd_.Get(), 0, SEEK_SET) == 0 &&
              cupsStartDocument(http, queue_.c_str(), job, title_.c_str(), CUPS_FORMAT_PDF, 1) ==
                  HTTP_STATUS_CONTINUE;
  std::array<char, 65536> buffer{};
  ssize_t length = 0;
  while (sent && (length = read(fd_.Get(), buffer.data(), buffer.size())) > 0) {
    sent = cupsWriteRequestData(http, buffer.data(), static_cast<std::size_t>(length)) == HTTP_STATUS_CONTINUE;
  }
  // Taken at once, since the libcups calls below can change errno. When nothing was read, length
  // is still 0 and no read error is reported.
  const int readError = length < 0 ? errno : 0;
  const ipp_status_t finished = cupsFinishDocument(http, queue_.c_str());
  // The success codes run from 0 to IPP_STATUS_OK_CONFLICTING, so a job accepted with substituted
  // or conflicting options counts as sent.
  if (sent && readError == 0 && finished <= IPP_STATUS_OK_CONFLICTING) return;
  session_.CheckReached();
  // A job the scheduler holds half-sent must not print later.
  cupsCancelJob2(http, queue_.c_str(), job, 0);
  if (readError != 0) ThrowTemporaryFileError(readError);
  throw EPrinter(kInvalidPrinterMessage);
}

}  // namespace slide_rule
