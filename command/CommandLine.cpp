#include "command/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "command/FailureMessage.h"
#include "version/Version.h"

namespace slide_rule {
namespace {

// Standard output that cannot take the text (a closed pipe, a full disk) is a failure.
int PrintToStdout(const CommandDescription& command, const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    ReportFailure(command.name, "standard output: write error");
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace

std::string UsageLine(const CommandDescription& command) {
  return std::string("usage: ") + command.name + " " + command.synopsis;
}

void ReportFailure(const char* commandName, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", commandName, message.c_str());
}

int RunCommand(const CommandDescription& command, int argc, const char* const* argv, const CommandBody& body) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& argument : arguments) {
      if (argument == "--") break;
      if (argument == "--help") return PrintToStdout(command, UsageLine(command) + "\n" + command.help);
      if (argument == "--version") return PrintToStdout(command, std::string(command.name) + " " + kVersion + "\n");
    }
    return body(arguments);
  } catch (const UsageError& error) {
    ReportFailure(command.name, error.what());
    std::fprintf(stderr, "%s\nTry '%s --help' for more information.\n", UsageLine(command).c_str(), command.name);
    return kExitUsage;
  } catch (...) {
    ReportFailure(command.name, FailureMessage(std::current_exception()));
    return kExitFailure;
  }
}

bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

int ParseIntArgument(const std::string& text, const std::string& what, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  if (text.empty() || stop != end || error == std::errc::invalid_argument)
    throw UsageError(what + " must be an integer from " + range + ", not '" + text + "'");
  if (error == std::errc::result_out_of_range || value < min || value > max)
    throw UsageError(what + " must be from " + range + ", not " + text);
  return value;
}

}  // namespace slide_rule
