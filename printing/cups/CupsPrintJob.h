#pragma once
// A print job for a CUPS queue: the page is drawn into an unnamed temporary
// PDF, which Submit streams to the queue as one job. Nothing of it has a
// name in any folder, so a job destroyed without Submit, or a process that is
// killed, leaves no file behind.

#include <QIODevice>
#include <QPageLayout>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/FileDescriptor.h"
#include "page/PdfPage.h"
#include "printing/access/PrintSystem.h"

namespace slide_rule {

class CupsSession;
class Typeface;

// The page of a job: the PDF page (the paper, turned as asked), where the
// driver's pixels and printable area lie on the paper, and its inks.
struct JobPage {
  QPageLayout layout;
  PaperGrid paper;
  Inks inks = Inks::kColours;
};

// Writes to a file descriptor, every byte or a failure: a write cut short
// (a full disk, a file size limit) is retried until the system gives its
// reason, which is kept. Small writes are gathered into large ones.
class DescriptorDevice : public QIODevice {
 public:
  explicit DescriptorDevice(int fd);
  // Writes what is gathered; false on failure.
  bool Flush();
  // The errno of the first failed write; 0 when every write succeeded.
  int Failure() const { return failure_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  int fd_;
  int failure_ = 0;
  std::string pending_;
};

using JobOptions = std::vector<std::pair<std::string, std::string>>;

class CupsPrintJob : public PrintJob {
 public:
  // Opens the page at the paper's resolution, its texts in `face`; throws
  // EPrinter when the PDF cannot be started. `options` go with the job to the
  // queue. The session and the face must outlive the job.
  CupsPrintJob(CupsSession& session, Typeface& face, std::string queue, std::string title, const JobPage& page,
               JobOptions options);
  ~CupsPrintJob() override;

  int PageWidth() const override;
  int PageHeight() const override;
  Canvas& PageCanvas() override;
  // Throws EPrinter when the PDF cannot be written or the queue does not take
  // the job; the job is over either way.
  void Submit() override;

 private:
  // Ends the page; throws EPrinter when the file could not be written.
  void FinishPdf();
  void SendToQueue();
  // Creates the job on the queue; its id.
  int CreateJob();
  // Throws the invalid-printer failure with the queue and `cause`.
  [[noreturn]] void RefuseJob(const std::string& cause) const;
  // Streams the PDF to the job as its one document.
  void SendDocument(int job);

  CupsSession& session_;
  std::string queue_;
  std::string title_;
  JobOptions options_;
  bool submitted_ = false;
  // Declared in the order of their making, so that they end in reverse.
  FileDescriptor fd_;
  DescriptorDevice file_;
  std::unique_ptr<PdfPage> page_;
};

}  // namespace slide_rule
