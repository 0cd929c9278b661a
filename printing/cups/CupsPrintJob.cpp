/*
 * Turns one drawn page into a PDF in an unnamed temporary file and hands it to a CUPS queue. The
 * constructor starts the PDF on a DescriptorDevice, the caller draws on the page's canvas, and
 * Submit ends the page, flushes the device, creates the job and streams the same descriptor back
 * from its start. File errors and refusals by the queue both leave as EPrinter. The PDF is
 * complete before the job is created, so a failure to write it leaves no job behind.
 */
#include "printing/cups/CupsPrintJob.h"

#include <cups/cups.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "files/FileReplacement.h"
#include "files/UnnamedFile.h"
#include "fonts/Typeface.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsQueues.h"
#include "printing/cups/CupsSession.h"

namespace slide_rule {
namespace {

struct OptionsHolder {
  explicit OptionsHolder(const JobOptions& options) {
    // The call returns the new count and may move the list, so both carry over to the next one. A
    // repeated name replaces its earlier value: A=1 then A=2 leaves a count of 1.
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

// Runs among the constructor's initializers, outside the try in its body, so the failure is turned
// into EPrinter here.
FileDescriptor OpenJobFile() {
  try {
    return OpenUnnamedTemporaryFile();
  } catch (const TemporaryFileError& failure) {
    throw EPrinter(TemporaryFileMessage(failure.what()));
  }
}

// The PDF writer could not start or end the page.
constexpr const char* kPdfFailureCause = "PDF を作れません";

// What the scheduler said of a request it refused: its status message, else
// the status's name.
std::string RefusalOf(const Ipp& response) {
  // The text belongs to the response; returning std::string copies it before the response is
  // freed.
  if (ipp_attribute_t* message = ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT))
    return ippGetString(message, 0, nullptr);
  return ippErrorString(ippGetStatusCode(response.get()));
}

}  // namespace

DescriptorDevice::DescriptorDevice(int fd) : fd_(fd) {}

qint64 DescriptorDevice::readData(char*, qint64) { return -1; }

// Success may mean only that the bytes were gathered: a full disk can show up at a later write or
// at Flush, so the writer must end with Flush.
qint64 DescriptorDevice::writeData(const char* data, qint64 size) {
  // A threshold, not a cap: 70000 bytes arriving after 10 gathered ones go out together as 70010.
  constexpr std::size_t kGathered = 1 << 16;
  // After one failed write nothing more is accepted, or the file could go on with a gap in it.
  if (failure_ != 0) return -1;
  pending_.append(data, static_cast<std::size_t>(size));
  if (pending_.size() >= kGathered && !Flush()) return -1;
  return size;
}

bool DescriptorDevice::Flush() {
  if (failure_ == 0 && !pending_.empty()) {
    const std::span<const std::uint8_t> pieces[] = {
        {reinterpret_cast<const std::uint8_t*>(pending_.data()), pending_.size()}};
    failure_ = TryWriteAll(fd_, pieces);
  }
  // Dropped after a failure too, since part of it may already be in the file.
  pending_.clear();
  return failure_ == 0;
}

CupsPrintJob::CupsPrintJob(CupsSession& session, Typeface& face, std::string queue, std::string title,
                           const JobPage& page, JobOptions options)
    : session_(session),
      queue_(std::move(queue)),
      title_(std::move(title)),
      options_(std::move(options)),
      fd_(OpenJobFile()),
      file_(fd_.Get()) {
  file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  try {
    page_ = std::make_unique<PdfPage>(file_, PdfPageSetup{page.layout, page.paper.Dpi(), title_, {}, page.inks}, face,
                                      OnDriverGrid(page.paper));
  } catch (const PdfPageFailure&) {
    // The page's failure may only follow from a failed write, so the device's errno is the cause
    // to name first.
    if (file_.Failure() != 0) ThrowTemporaryFileError(file_.Failure());
    RefuseJob(kPdfFailureCause);
  }
}

CupsPrintJob::~CupsPrintJob() = default;

int CupsPrintJob::PageWidth() const { return page_->Placement().width; }

int CupsPrintJob::PageHeight() const { return page_->Placement().height; }

Canvas& CupsPrintJob::PageCanvas() { return page_->Canvas(); }

void CupsPrintJob::FinishPdf() {
  bool ended = true;
  try {
    page_->Finish();
  } catch (const PdfPageFailure&) {
    ended = false;
  }
  // Ending the page can add bytes that are still gathered, so this may be the first write to fail.
  // It runs even when the page did not end, to let a file error take precedence.
  if (!file_.Flush()) ThrowTemporaryFileError(file_.Failure());
  if (!ended) RefuseJob(kPdfFailureCause);
}

void CupsPrintJob::RefuseJob(const std::string& cause) const {
  throw EPrinter(WithCause(kInvalidPrinterMessage, QueueCause(queue_, cause)));
}

void CupsPrintJob::Submit() {
  if (submitted_) throw std::logic_error("A print job is submitted only once");
  // Set before the work, so a Submit that failed cannot be repeated on a page already ended.
  submitted_ = true;
  FinishPdf();
  SendToQueue();
}

int CupsPrintJob::CreateJob() {
  // Made here rather than by cupsCreateJob, which first asks the scheduler
  // twice about the queue.
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue_).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title_.c_str());
  const OptionsHolder options(options_);
  // Each call encodes just the options that belong to its group; the operation group comes before
  // the job group in an IPP request.
  cupsEncodeOptions2(request, options.count, options.list, IPP_TAG_OPERATION);
  cupsEncodeOptions2(request, options.count, options.list, IPP_TAG_JOB);
  const Ipp response = session_.Request(request, QueueResource(queue_));
  // Statuses up to IPP_STATUS_OK_CONFLICTING are successes, so a job with substituted options
  // passes. Without an id there is no job to send to, whatever the status.
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  // (A scheduler that cannot be used, or a refused password, has thrown.)
  if (!id || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) RefuseJob(RefusalOf(response));
  return ippGetInteger(id, 0);
}

void CupsPrintJob::SendDocument(int job) {
  // The document is one more request, with a deadline of its own.
  const CupsSession::Exchange exchange(session_);
  // Writing left the offset at the end of the file; without this the first read would return 0 and
  // the document would be empty.
  if (lseek(fd_.Get(), 0, SEEK_SET) != 0) ThrowTemporaryFileError(errno);
  ipp_t* request = ippNewRequest(IPP_OP_SEND_DOCUMENT);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue_).c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
  session_.StartDocument(request, QueueResource(queue_));
  std::array<char, 65536> buffer{};
  ssize_t length = 0;
  // A PDF of 150000 bytes goes in pieces of 65536, 65536 and 18928.
  while ((length = read(fd_.Get(), buffer.data(), buffer.size())) > 0) {
    session_.WriteDocument(buffer.data(), static_cast<std::size_t>(length));
  }
  // A failed read also ends the loop; throwing before FinishDocument keeps a truncated PDF from
  // being completed as if whole.
  if (length < 0) ThrowTemporaryFileError(errno);
  const Ipp response = session_.FinishDocument();
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) RefuseJob(RefusalOf(response));
}

void CupsPrintJob::SendToQueue() {
  // The password asked for the job's first request serves its others, and
  // is forgotten with the job.
  const CupsSession::CredentialsScope credentials(session_);
  // Outside the try: when this throws there is no id to cancel.
  const int job = CreateJob();
  try {
    SendDocument(job);
  } catch (...) {
    // A job the scheduler holds half-sent must not print later.
    session_.CancelJob(PrinterUri(queue_), job);
    throw;
  }
}

}  // namespace slide_rule
