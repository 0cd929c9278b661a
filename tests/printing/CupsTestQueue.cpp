/*
 * Gives the printing tests their view of the scheduler: job lists, printed files and command
 * output. Jobs come either from a queue through the CUPS API or from a printer asked over its own
 * connection, and both ways give records sorted by id, so one polling helper can wait on either.
 * Folders come from environment variables that CTest sets. Failures are recorded as non-fatal test
 * failures, after which the functions still return what they have, often an empty value.
 */
#include "tests/printing/CupsTestQueue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/support/WaitUntil.h"

namespace slide_rule {

std::vector<CupsJobRecord> QueueJobs(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users, not just the caller's. A failed call returns -1, so the
  // loop adds nothing.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<CupsJobRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({jobs[i].id, jobs[i].title, jobs[i].state});
  // This frees the titles too, so the records must hold their own copies by now.
  cupsFreeJobs(count, jobs);
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return records;
}

namespace {

// Waits until none of the jobs `list` gives is pending, held or processing.
std::vector<CupsJobRecord> Settled(const std::function<std::vector<CupsJobRecord>()>& list, const std::string& of,
                                   std::chrono::seconds bound) {
  std::vector<CupsJobRecord> jobs;
  // Each check replaces `jobs`, so the caller gets the list that the last check saw, even after a
  // timeout. A stopped job (state 6) also counts as unfinished, while an empty list is settled at
  // once.
  const auto settled = [&] {
    jobs = list();
    return std::all_of(jobs.begin(), jobs.end(),
                       [](const CupsJobRecord& job) { return job.state >= IPP_JSTATE_CANCELED; });
  };
  EXPECT_TRUE(WaitUntil(settled, bound)) << "jobs of " << of << " still unfinished";
  return jobs;
}

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};

}  // namespace

std::vector<CupsJobRecord> SettledQueueJobs(const std::string& queue, std::chrono::seconds bound) {
  return Settled([&] { return QueueJobs(queue); }, queue, bound);
}

std::vector<CupsJobRecord> PrinterJobs(const std::string& uri) {
  char scheme[32], user[64], host[256], resource[256];
  int port = 0;
  std::vector<CupsJobRecord> records;
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                      &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    ADD_FAILURE() << "not an address: " << uri;
    return records;
  }
  const std::unique_ptr<http_t, HttpCloser> http(
      httpConnect2(host, port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr));
  if (!http) {
    ADD_FAILURE() << "cannot reach " << uri;
    return records;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  static const char* const kAttributes[] = {"job-id", "job-name", "job-state"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kAttributes);
  // cupsDoRequest frees the request; the response is the caller's to delete.
  ipp_t* response = cupsDoRequest(http.get(), request, resource);
  CupsJobRecord job;
  // Stores the job gathered so far, if it has an id, and starts afresh so that no title or state
  // carries over to the next one.
  const auto finish = [&] {
    if (job.id != 0) records.push_back(job);
    job = CupsJobRecord{};
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    const char* name = ippGetName(a);
    // Jobs arrive as one flat run of attributes, with a nameless separator between them. For jobs
    // 4 and 5, the separator stores 4, and the call after the loop stores 5, which nothing
    // follows.
    if (!name || ippGetGroupTag(a) != IPP_TAG_JOB) {
      finish();
      continue;
    }
    const std::string key = name;
    if (key == "job-id") job.id = ippGetInteger(a, 0);
    if (key == "job-state") job.state = ippGetInteger(a, 0);
    if (key == "job-name") job.title = ippGetString(a, 0, nullptr);
  }
  finish();
  ippDelete(response);
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return records;
}

std::vector<CupsJobRecord> SettledPrinterJobs(const std::string& uri, std::chrono::seconds bound) {
  return Settled([&] { return PrinterJobs(uri); }, uri, bound);
}

namespace {

// The first line of the fixture's file <folder>/<printer><extension>.
std::string PrinterFileLine(const std::string& printer, const std::string& extension) {
  const char* folder = std::getenv("SLIDE_RULE_CUPS_FOLDER");
  if (!folder) {
    ADD_FAILURE() << "SLIDE_RULE_CUPS_FOLDER is not set; run the test through CTest";
    return {};
  }
  std::ifstream file(std::filesystem::path(folder) / (printer + extension));
  std::string line;
  // Reading fails for a missing file and for an empty one alike.
  if (!std::getline(file, line))
    ADD_FAILURE() << "no " << extension << " of the printer " << printer << " in " << folder;
  return line;
}

}  // namespace

std::string PrinterAddress(const std::string& name) { return PrinterFileLine(name, ".uri"); }

std::string AnnouncedName(const std::string& name) { return PrinterFileLine(name, ".name"); }

// Jobs are matched by id alone: with 3 and 4 before and 3, 4 and 5 after, only 5 is new, even if 4
// has changed state.
std::vector<CupsJobRecord> NewJobs(const std::vector<CupsJobRecord>& before, const std::vector<CupsJobRecord>& after) {
  std::vector<CupsJobRecord> added;
  for (const auto& job : after) {
    if (std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.id == job.id; })) added.push_back(job);
  }
  return added;
}

std::filesystem::path QueueOutputFolder(const std::string& printer) { return QueueOutput(printer, ""); }

std::filesystem::path QueueOutput(const std::string& queue, const std::string& extension) {
  const char* folder = std::getenv("SLIDE_RULE_CUPS_OUTPUT_DIR");
  if (!folder) {
    ADD_FAILURE() << "SLIDE_RULE_CUPS_OUTPUT_DIR is not set; run the test through CTest";
    return {};
  }
  return std::filesystem::path(folder) / (queue + extension);
}

int TemporaryFiles() {
  // Hidden and system entries count too; subfolders are neither counted nor searched.
  return static_cast<int>(QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // The pipe has been read to its end by now, so the command cannot block on a full one. A command
  // killed by a signal fails the check as well.
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
  return output;
}

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace slide_rule
