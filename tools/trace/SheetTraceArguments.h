#pragma once
// Command line of the sheet-trace tool: WIDTH [--mark-window] [--dpi N] [--png FILE].

#include <optional>
#include <string>
#include <vector>

namespace slide_rule {

inline constexpr const char* kSheetTraceUsage = "usage: sheet-trace WIDTH [--mark-window] [--dpi N] [--png FILE]";

struct SheetTraceOptions {
  int width = 0;
  bool markWindowOnSlide = false;
  int pixelsPerInch = 96;
  // When set, the sheet is rendered into this PNG file instead of being traced.
  std::string pngFile;
};

// The arguments after the program name, in any order. On a bad command line
// returns nothing and says why in error.
std::optional<SheetTraceOptions> ParseSheetTraceArguments(const std::vector<std::string>& args,
                                                          std::string& error);

}  // namespace slide_rule
