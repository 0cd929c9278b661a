/*
 * Runs a command's body behind shared handling of options and failures, and supplies the parsers
 * such a body needs. The arguments are scanned for help, version and missing values before the
 * body sees them. Parsers signal bad input by throwing UsageError, which RunCommand turns into a
 * message and an exit status, so a body needs no error reporting of its own.
 */
#include "command/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>

#include "command/FailureMessage.h"
#include "version/Version.h"

namespace slide_rule {
namespace {

// Standard output that cannot take the text (a closed pipe, a full disk) is a failure.
int PrintToStdout(const CommandDescription& command, const std::string& text) {
  // Without the flush, a failed write could stay hidden in stdio's buffer until after success was
  // returned.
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
    // With argc 0 there is no program name to skip, and the list is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (std::size_t at = 0; at < arguments.size(); ++at) {
      const std::string& argument = arguments[at];
      if (argument == "--") break;
      if (argument == "--help") return PrintToStdout(command, UsageLine(command) + "\n" + command.help);
      if (argument == "--version") return PrintToStdout(command, std::string(command.name) + " " + kVersion + "\n");
      // Moves `at` past the value, or throws before the body has run: "--dpi --help" is a usage
      // error, not a request for help. "--dpi=300" matches no option name and takes no extra
      // argument.
      if (TakesValue(command, argument)) NextValue(arguments, at);
    }
    // The body gets the whole list, "--" and options included, and parses it again itself.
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

bool TakesValue(const CommandDescription& command, const std::string& option) {
  return std::find(command.valueOptions.begin(), command.valueOptions.end(), option) != command.valueOptions.end();
}

const std::string& NextValue(const std::vector<std::string>& arguments, std::size_t& at) {
  const std::string& option = arguments[at];
  if (at + 1 >= arguments.size()) throw UsageError(option + " needs a value");
  const std::string& next = arguments[at + 1];
  // Lets "-5" and "-.5" through as values although IsOption holds for them; a lone "-" passes
  // because IsOption rejects it.
  const bool negativeNumber = next.size() > 1 && (std::isdigit(static_cast<unsigned char>(next[1])) || next[1] == '.');
  if (IsOption(next) && !negativeNumber) throw UsageError(option + " needs a value, not the option '" + next + "'");
  // `at` moves only on success, and the reference lives no longer than the caller's vector.
  return arguments[++at];
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t digits = 0;
  std::size_t points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // Refuses "" and "." for want of a digit, and "1.2.3" for its second point.
  if (digits == 0 || points > 1) return std::nullopt;
  // from_chars reads the C locale's form whatever the user's locale is.
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return value;
}

double ParseMillimetres(const std::string& text, const std::string& what, double min, double max) {
  const std::optional<double> value = ParseDecimal(text);
  // Both bounds are allowed; the empty case is tested first because the others dereference the
  // value.
  if (!value || *value < min || *value > max) {
    throw UsageError(what + " '" + text + "': give millimetres from " + FormatDecimal(min, 0) + " to " +
                     FormatDecimal(max, 0) + ", such as 7.5");
  }
  return *value;
}

std::string FormatDecimal(double value, int decimals) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // A number too long for the buffer, such as 1e70 with its 71 digits, gives "?".
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

int ParseIntArgument(const std::string& text, const std::string& what, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  // "12x" stops early and lands here, while "99999999999" is read to its end and falls to the
  // range check below.
  if (text.empty() || stop != end || error == std::errc::invalid_argument)
    throw UsageError(what + " must be an integer from " + range + ", not '" + text + "'");
  // On overflow from_chars leaves value at 0, which could lie within the range, so the error code
  // is tested too.
  if (error == std::errc::result_out_of_range || value < min || value > max)
    throw UsageError(what + " must be from " + range + ", not " + text);
  return value;
}

}  // namespace slide_rule
