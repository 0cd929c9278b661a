#include "tests/printing/CupsTestQueue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/WaitUntil.h"

namespace slide_rule {

std::vector<CupsJobRecord> QueueJobs(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<CupsJobRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({jobs[i].id, jobs[i].title, jobs[i].state});
  cupsFreeJobs(count, jobs);
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return records;
}

std::vector<CupsJobRecord> SettledQueueJobs(const std::string& queue, std::chrono::seconds bound) {
  std::vector<CupsJobRecord> jobs;
  const auto settled = [&] {
    jobs = QueueJobs(queue);
    return std::all_of(jobs.begin(), jobs.end(),
                       [](const CupsJobRecord& job) { return job.state >= IPP_JSTATE_CANCELED; });
  };
  EXPECT_TRUE(WaitUntil(settled, bound)) << "jobs of " << queue << " still unfinished";
  return jobs;
}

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
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
  return output;
}

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace slide_rule
