#include "output/sheet/SheetArguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "output/sheet/SheetLayout.h"

namespace slide_rule {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int ParseDpi(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < kMinSheetDpi || value > kMaxSheetDpi)
    throw SheetUsageError("--dpi '" + text + "': give a whole number from 72 to 2400");
  return value;
}

double ParseMargin(const std::string& text) {
  double value = -1;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
    throw SheetUsageError("--margin '" + text + "': give millimetres, 0 or more");
  return value;
}

}  // namespace

SheetFormat FormatOfFile(const std::string& file) {
  const std::string extension = Lower(std::filesystem::path(file).extension().string());
  if (extension == ".pdf") return SheetFormat::Pdf;
  if (extension == ".svg") return SheetFormat::Svg;
  if (extension == ".png") return SheetFormat::Png;
  throw SheetUsageError("'" + file + "': the file name must end in .pdf, .svg or .png");
}

SheetCommand ParseSheetArguments(const std::vector<std::string>& args) {
  SheetCommand command;
  SheetOptions& options = command.options;
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--help") return {SheetCommand::Action::Help, {}};
      if (arg == "--version") return {SheetCommand::Action::Version, {}};
      std::string value;
      const auto equals = arg.find('=');
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
        arg.resize(equals);
      } else if (arg == "--paper" || arg == "--dpi" || arg == "--margin") {
        if (i + 1 >= args.size()) throw SheetUsageError(arg + " needs a value");
        value = args[++i];
      }
      if (arg == "--paper") options.paper = value;
      else if (arg == "--dpi") options.dpi = ParseDpi(value);
      else if (arg == "--margin") options.marginMm = ParseMargin(value);
      else throw SheetUsageError("unknown option '" + args[i] + "'");
      continue;
    }
    if (haveFile) throw SheetUsageError("one FILE only, not also '" + arg + "'");
    options.file = arg;
    haveFile = true;
  }
  if (!haveFile) throw SheetUsageError("FILE is missing");
  options.format = FormatOfFile(options.file);
  return command;
}

}  // namespace slide_rule
