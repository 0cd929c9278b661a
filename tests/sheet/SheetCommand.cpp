#include "tests/sheet/SheetCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/TempDirectory.h"

namespace slide_rule {

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& commandLine) {
  TempDirectory scratch;
  const auto errors = scratch.path() / "stderr";
  CommandResult result;
  FILE* pipe = popen((commandLine + " 2>" + Quoted(errors)).c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

CommandResult RunSheetCommand(const std::filesystem::path& directory, const std::string& arguments,
                              const std::string& environment) {
  // Fontconfig's process-lifetime caches are no leak in the command either;
  // PAPERCONF names no file, so that only PAPERSIZE can set a paper.
  return RunCommand("cd " + Quoted(directory) +
                    " && env -u PAPERSIZE PAPERCONF=/nonexistent " + environment +
                    " LSAN_OPTIONS=suppressions=" SLIDE_RULE_LSAN_SUPPRESSIONS " " SLIDE_RULE_SHEET_COMMAND " " + arguments);
}

QImage ReadImage(const std::filesystem::path& path) {
  return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace slide_rule
