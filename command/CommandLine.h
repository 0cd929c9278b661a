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
#include <span>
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
  // The options that take a value, as the next argument ("--dpi 300") or
  // after '=' ("--dpi=300").
  std::span<const char* const> valueOptions = {};
};

// "usage: NAME SYNOPSIS"
std::string UsageLine(const CommandDescription& command);

// Answers --help and --version wherever they stand as options (not as the
// value of an option, not after "--"), then runs the body with the
// arguments after the program name and returns its status; a UsageError or
// any other failure that leaves the body is reported as above.
using CommandBody = std::function<int(const std::vector<std::string>& arguments)>;
int RunCommand(const CommandDescription& command, int argc, const char* const* argv, const CommandBody& body);

// "NAME: message" on standard error.
void ReportFailure(const char* commandName, const std::string& message);

// Looks like an option: starts with '-' and is more than "-" (a conventional
// file name). Negative numbers count as options unless the command takes them first.
bool IsOption(const std::string& argument);

// Whether the option (its name, without "=value") is one of the command's
// that take a value.
bool TakesValue(const CommandDescription& command, const std::string& option);

// The value of the option arguments[at], which takes one and has no '=': the
// next argument, which `at` then names. An option is never a value (a
// negative number is one, for the option to refuse): when none follows, or
// the next argument is an option, a UsageError names the option.
const std::string& NextValue(const std::vector<std::string>& arguments, std::size_t& at);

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
