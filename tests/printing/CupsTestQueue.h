#pragma once
// What the tests see of the private scheduler (see CupsFixture.cmake): its
// jobs, the files its queues print into, and the poppler tools that read them.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace slide_rule {

// The job state of a job that the queue printed to the end (IPP_JSTATE_COMPLETED).
inline constexpr int kJobCompleted = 9;

struct CupsJobRecord {
  int id = 0;
  std::string title;
  int state = 0;  // ipp_jstate_t: 9 completed, 7 canceled, 8 aborted
};

// Every job the scheduler knows for the queue, finished or not, oldest first.
std::vector<CupsJobRecord> QueueJobs(const std::string& queue);

// Waits until no job of the queue is pending, held or processing (at most
// `bound`), and returns them all; fails the test when the bound passes.
std::vector<CupsJobRecord> SettledQueueJobs(const std::string& queue,
                                            std::chrono::seconds bound = std::chrono::seconds(60));

// The same of a printer reached by its address (an IPP printer of the
// fixture), asked of the printer itself.
std::vector<CupsJobRecord> PrinterJobs(const std::string& uri);
std::vector<CupsJobRecord> SettledPrinterJobs(const std::string& uri,
                                              std::chrono::seconds bound = std::chrono::seconds(60));

// The address of the fixture's IPP printer `name` (cups-fixture.sh writes it
// into <folder>/<name>.uri).
std::string PrinterAddress(const std::string& name);

// The DNS-SD instance name the fixture's IPP printer `name` is announced by
// (cups-fixture.sh writes it into <folder>/<name>.name).
std::string AnnouncedName(const std::string& name);

// Jobs of `after` that `before` did not have.
std::vector<CupsJobRecord> NewJobs(const std::vector<CupsJobRecord>& before, const std::vector<CupsJobRecord>& after);

// The file the queue prints into (named for what its printer takes: ".pdf",
// ".ras" for CUPS raster, ".ps"); each job replaces it.
std::filesystem::path QueueOutput(const std::string& queue, const std::string& extension = ".pdf");
// The folder a printer of the scheduler keeps the files it receives in.
std::filesystem::path QueueOutputFolder(const std::string& printer);

// The files in the tests' temporary folder now: a print job's PDF has no
// name, so any file there is one left behind.
int TemporaryFiles();

// Runs a shell command; its standard output, and the test fails unless it exits 0.
std::string CommandOutput(const std::string& command);

// A path quoted for the shell.
std::string Quoted(const std::filesystem::path& path);

}  // namespace slide_rule
