/*
 * Turns a line of arguments into a ProgramRun and hands it to RunProgram. SheetCommandRun wraps
 * the command in timeout and a shell and fixes the environment; RunSheetCommand starts that run
 * unchanged, while RunTool goes through env and so finds its tool on the PATH.
 */
#include "tests/sheet/SheetCommand.h"

#include <sstream>

namespace slide_rule {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

ProgramRun SheetCommandRun(const std::filesystem::path& directory, const std::string& arguments,
                           const std::string& environment, const std::string& limits) {
  ProgramRun run;
  // The word after the script becomes $0 and the later ones $@, so arguments reach the command
  // without being parsed by the shell. Because of exec, the command keeps the limits and its
  // status is the shell's.
  run.argv = {"/usr/bin/timeout",      "-s", "KILL", "60", "/bin/sh", "-c", limits + "\nexec \"$0\" \"$@\"",
              SLIDE_RULE_SHEET_COMMAND};
  for (std::string& word : Words(arguments)) run.argv.push_back(std::move(word));
  run.directory = directory;
  // PAPERCONF names no file, so that only PAPERSIZE can set a paper.
  run.environment = {{"PAPERSIZE", std::nullopt}, {"PAPERCONF", "/nonexistent"}, {"LOCPATH", SLIDE_RULE_TEST_LOCPATH}};
  for (const std::string& setting : Words(environment)) {
    // Every word needs an equals sign; only the first one splits it.
    const auto equals = setting.find('=');
    run.environment.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  }
  return run;
}

ProgramResult RunSheetCommand(const std::filesystem::path& directory, const std::string& arguments,
                              const std::string& environment, const std::string& limits) {
  return RunProgram(SheetCommandRun(directory, arguments, environment, limits));
}

ProgramResult RunTool(const std::vector<std::string>& arguments) {
  ProgramRun run;
  run.argv = {"/usr/bin/env"};
  run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
  return RunProgram(run);
}

QImage ReadImage(const std::filesystem::path& path) {
  return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace slide_rule
