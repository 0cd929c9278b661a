#pragma once
// The command line of slide-rule-sheet.

#include <optional>
#include <string>
#include <vector>

namespace slide_rule {

inline constexpr const char* kSheetUsage = "usage: slide-rule-sheet [--paper NAME|WxHmm] [--dpi N] [--margin MM] FILE";

enum class SheetFormat { Pdf, Svg, Png };

struct SheetOptions {
  std::optional<std::string> paper;  // as given; none: the system's paper
  int dpi = 600;
  double marginMm = 5;
  std::string file;
  SheetFormat format = SheetFormat::Pdf;
};

struct SheetCommand {
  enum class Action { Write, Help, Version } action = Action::Write;
  SheetOptions options;
};

// The format that the file name's extension (.pdf, .svg, .png, any case)
// names; SheetUsageError for any other.
SheetFormat FormatOfFile(const std::string& file);

// The arguments after the program name; options as "--dpi 300" or
// "--dpi=300". Throws SheetUsageError for a bad command line.
SheetCommand ParseSheetArguments(const std::vector<std::string>& args);

}  // namespace slide_rule
