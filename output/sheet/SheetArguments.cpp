#include "output/sheet/SheetArguments.h"

#include <cctype>
#include <filesystem>

#include "command/CommandLine.h"
#include "output/sheet/SheetLayout.h"

namespace slide_rule {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

SheetFormat FormatOfFile(const std::string& file) {
  const std::string extension = Lower(std::filesystem::path(file).extension().string());
  if (extension == ".pdf") return SheetFormat::Pdf;
  if (extension == ".svg") return SheetFormat::Svg;
  if (extension == ".png") return SheetFormat::Png;
  throw UsageError("'" + file + "': the file name must end in .pdf, .svg or .png");
}

SheetOptions ParseSheetArguments(const std::vector<std::string>& args) {
  SheetOptions options;
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (!optionsEnded && IsOption(arg)) {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      std::string value;
      const auto equals = arg.find('=');
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
        arg.resize(equals);
      } else if (arg == "--paper" || arg == "--dpi" || arg == "--margin") {
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        value = args[++i];
      }
      if (arg == "--paper") options.paper = value;
      else if (arg == "--dpi") options.dpi = ParseIntArgument(value, "--dpi", kMinSheetDpi, kMaxSheetDpi);
      else if (arg == "--margin") options.marginMm = ParseMillimetres(value, "--margin", 0, kLongestSideMm / 2);
      else throw UsageError("unknown option '" + args[i] + "'");
      continue;
    }
    if (haveFile) throw UsageError("one FILE only, not also '" + arg + "'");
    options.file = arg;
    haveFile = true;
  }
  if (!haveFile) throw UsageError("FILE is missing");
  options.format = FormatOfFile(options.file);
  return options;
}

}  // namespace slide_rule
