#include "tools/trace/SheetTraceArguments.h"

#include <charconv>

namespace slide_rule {
namespace {

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SheetTraceOptions> ParseSheetTraceArguments(const std::vector<std::string>& args,
                                                          std::string& error) {
  SheetTraceOptions options;
  bool haveWidth = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--mark-window") {
      options.markWindowOnSlide = true;
    } else if (arg == "--dpi") {
      const std::optional<int> dpi = i + 1 < args.size() ? ParseInt(args[++i]) : std::nullopt;
      if (!dpi) {
        error = "--dpi needs an integer";
        return std::nullopt;
      }
      options.pixelsPerInch = *dpi;
    } else if (arg == "--png") {
      if (i + 1 >= args.size()) {
        error = "--png needs a file name";
        return std::nullopt;
      }
      options.pngFile = args[++i];
    } else if (const std::optional<int> width = ParseInt(arg); width && !haveWidth) {
      options.width = *width;
      haveWidth = true;
    } else {
      error = "unexpected argument '" + arg + "'";
      return std::nullopt;
    }
  }
  if (!haveWidth) {
    error = "WIDTH is missing";
    return std::nullopt;
  }
  return options;
}

}  // namespace slide_rule
