#pragma once
// The conventions every command of the project follows, as a user of Unix
// tools expects them:
//   --help      the usage and the help text on standard output, status 0
//   --version   "NAME VERSION" on standard output, status 0
//   a bad command line   "NAME: what is wrong" and the usage on standard error, status 2
//   a failure            "NAME: message" on standard error, status 1 (lack of memory included)
// Arguments after "--" are never taken for options.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace slide_rule {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A command line the command cannot take; what() says what is wrong with it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandDescription {
  const char* name;      // the name in messages, e.g. "slide-rule-bitmaps"
  const char* synopsis;  // the arguments in the usage line, e.g. "[DIR]"
  const char* help;      // what --help prints after the usage line
};

// "usage: NAME SYNOPSIS"
std::string UsageLine(const CommandDescription& command);

// Answers --help and --version, then runs the body with the arguments after
// the program name and returns its status; a UsageError or any other failure
// that leaves the body is reported as above.
using CommandBody = std::function<int(const std::vector<std::string>& arguments)>;
int RunCommand(const CommandDescription& command, int argc, const char* const* argv, const CommandBody& body);

// "NAME: message" on standard error.
void ReportFailure(const char* commandName, const std::string& message);

// Looks like an option: starts with '-' and is more than "-" (a conventional
// file name). Negative numbers count as options unless the command takes them first.
bool IsOption(const std::string& argument);

// The number the whole text spells as decimal digits with at most one point
// ("7", "7.5", ".5", "7."), the same in every locale: no sign, exponent,
// hexadecimal, infinity or spaces. None for anything else.
std::optional<double> ParseDecimal(std::string_view text);

// ParseDecimal's number within [min, max]; otherwise a UsageError that names
// what was asked for (e.g. "--margin") and the range in millimetres.
double ParseMillimetres(const std::string& text, const std::string& what, double min, double max);

// `value` with `decimals` digits after a point, the same in every locale.
std::string FormatDecimal(double value, int decimals);

// The integer the whole text spells, within [min, max]; otherwise a
// UsageError that names what was asked for (e.g. "WIDTH").
int ParseIntArgument(const std::string& text, const std::string& what, int min, int max);

}  // namespace slide_rule
