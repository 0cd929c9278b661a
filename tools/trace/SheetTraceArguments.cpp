/*
 * Turns the tool's argument list into SheetTraceOptions in one pass, throwing UsageError at the
 * first argument it cannot take. Options act as they are met, while the width is only remembered
 * and converted after the loop. ValueOf moves the loop's index, so an option's value is not read
 * again as an argument.
 */
#include "tools/trace/SheetTraceArguments.h"

namespace slide_rule {
namespace {

// Before the description that points into it: one file initialises in order.
const std::string kHelp =
    "Draws the sheet at WIDTH pixels on the recording canvas and prints one line\n"
    "per canvas operation, in call order (WIDTH 0 to 1000000).\n"
    "\n"
    "      --mark-window  also outline the band of the slide the window shows\n"
    "      --dpi N        the font's resolution, 1 to 9600 (default " +
    std::to_string(kStandardPixelsPerInch) +
    ")\n"
    "      --png FILE     render the sheet into the PNG file FILE instead\n"
    "                     (WIDTH 2 to 40000)\n"
    "      --help         show this help and exit\n"
    "      --version      show the version and exit\n";

}  // namespace

const CommandDescription kSheetTraceCommand = {"sheet-trace", "WIDTH [--mark-window] [--dpi N] [--png FILE]",
                                               kHelp.c_str()};

namespace {

const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& i, const char* needs) {
  // The following argument is taken whatever it looks like, even if it starts with a dash.
  if (i + 1 >= arguments.size()) throw UsageError(arguments[i] + " needs " + needs);
  return arguments[++i];
}

}  // namespace

SheetTraceOptions ParseSheetTraceArguments(const std::vector<std::string>& arguments) {
  SheetTraceOptions options;
  const std::string* width = nullptr;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !optionsEnded && IsOption(argument);
    if (option && argument == "--") {
      // From here on, arguments count as positional even with a leading dash.
      optionsEnded = true;
    } else if (option && argument == "--mark-window") {
      options.markWindowOnSlide = true;
    } else if (option && argument == "--dpi") {
      options.pixelsPerInch = ParseIntArgument(ValueOf(arguments, i, "a number"), "--dpi", 1, kMaxPixelsPerInch);
    } else if (option && argument == "--png") {
      options.pngFile = ValueOf(arguments, i, "a file name");
      // An empty pngFile means tracing to later code, so an empty name would silently drop the
      // request.
      if (options.pngFile.empty()) throw UsageError("--png needs a file name, not an empty one");
    } else if (option && (argument[1] < '0' || argument[1] > '9')) {
      throw UsageError("unknown option '" + argument + "'");
    } else if (width != nullptr) {
      throw UsageError("unexpected argument '" + argument + "' after WIDTH " + *width);
    } else {
      width = &argument;  // negative numbers too, to be told their range
    }
  }
  if (width == nullptr) throw UsageError("WIDTH is missing");
  const bool png = !options.pngFile.empty();
  // Converted last because --png may follow WIDTH and changes the range: 50000 is accepted for a
  // trace but exceeds the 40000 limit of a PNG file.
  options.width = ParseIntArgument(*width, png ? "WIDTH of a PNG file" : "WIDTH", png ? kMinPngWidth : 0,
                                   png ? kMaxPngWidth : kMaxTraceWidth);
  return options;
}

}  // namespace slide_rule
