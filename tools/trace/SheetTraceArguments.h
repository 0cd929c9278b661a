#pragma once
// Command line of the sheet-trace tool: WIDTH [--mark-window] [--dpi N] [--png FILE].

#include <string>
#include <vector>

#include "command/CommandLine.h"
#include "units/Units.h"

namespace slide_rule {

extern const CommandDescription kSheetTraceCommand;

// Widths a trace takes: its length hardly grows with the width.
inline constexpr int kMaxTraceWidth = 1000000;
// Widths a PNG file takes: the narrowest is one row high (a PNG image has at
// least one), the bitmap of the widest is about 4 GB.
inline constexpr int kMinPngWidth = 2;
inline constexpr int kMaxPngWidth = 40000;
inline constexpr int kMaxPixelsPerInch = 9600;

struct SheetTraceOptions {
  int width = 0;
  bool markWindowOnSlide = false;
  int pixelsPerInch = kStandardPixelsPerInch;
  // When set, the sheet is rendered into this PNG file instead of being traced.
  std::string pngFile;
};

// The arguments after the program name, in any order; UsageError on a
// command line the tool cannot take, numbers out of their ranges included.
SheetTraceOptions ParseSheetTraceArguments(const std::vector<std::string>& arguments);

}  // namespace slide_rule
