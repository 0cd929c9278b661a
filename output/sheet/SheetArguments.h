#pragma once
// The command line of slide-rule-sheet.

#include <optional>
#include <string>
#include <vector>

#include "command/CommandLine.h"

namespace slide_rule {

// The command's name, synopsis and help; the help lists the paper table.
extern const CommandDescription kSheetCommand;

enum class SheetFormat { Pdf, Svg, Png };

struct SheetOptions {
  std::optional<std::string> paper;  // as given; none: the system's paper
  int dpi = 600;
  double marginMm = 5;
  std::string file;
  SheetFormat format = SheetFormat::Pdf;
};

// The format that the file name's extension (.pdf, .svg, .png, any case)
// names; UsageError (see CommandLine) for any other.
SheetFormat FormatOfFile(const std::string& file);

// The arguments after the program name (--help and --version are
// RunCommand's); options as "--dpi 300" or "--dpi=300". Throws UsageError
// for a bad command line.
SheetOptions ParseSheetArguments(const std::vector<std::string>& args);

}  // namespace slide_rule
