/*
 * Turns the command line of the sheet program into SheetOptions and builds its help text. The
 * parser walks the arguments once, splitting options from their values and keeping the single file
 * name, and derives the format from that name at the end. Bad input leaves as a UsageError, so a
 * caller gets either complete options or none.
 */
#include "output/sheet/SheetArguments.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "command/CommandLine.h"
#include "output/sheet/SheetLayout.h"
#include "output/sheet/SheetPaper.h"

namespace slide_rule {
namespace {

constexpr std::size_t kHelpColumns = 79;
constexpr std::size_t kHelpIndent = 22;  // where an option's description starts

// An option's description in lines of at most kHelpColumns, after `option`
// (kHelpIndent wide) on the first, indented on the others.
std::string Described(const std::string& option, const std::string& description) {
  std::string out;
  std::string line = option;
  bool lineEmpty = true;
  std::istringstream words(description);
  for (std::string word; words >> word;) {
    // The 1 is the joining space: after 68 columns a word of 10 still fits (79), after 69 it
    // wraps. A word too long for any line is kept whole, since an empty line takes whatever comes.
    if (!lineEmpty && line.size() + 1 + word.size() > kHelpColumns) {
      out += line + '\n';
      line.assign(kHelpIndent, ' ');
      lineEmpty = true;
    }
    if (!lineEmpty) line += ' ';
    line += word;
    lineEmpty = false;
  }
  return out + line + '\n';
}

// Built during static initialisation, so whatever PaperNames reads must be ready by then. It must
// also stay above kSheetCommand, which keeps a pointer into this string.
const std::string kHelp =
    "Writes the slide-rule sheet to FILE: a PDF page, an SVG page with the layers\n"
    "artwork, cut and fold, or a PNG image of the sheet alone; the extension\n"
    "chooses the format. The sheet is laid out landscape on the device grid.\n"
    "\n" +
    Described("  --paper NAME|WxHmm  ",
              PaperNames(true) + ", or a size in millimetres such as 297x210mm (default: the system's paper, or A4)") +
    "  --dpi N             device resolution, 72 to 2400 (default 600)\n"
    "  --margin MM         margin on every side in millimetres (default 5)\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, which bytes of a UTF-8 name can be
  // where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Keep in step with the options that ParseSheetArguments reads a value for; this list decides
// whether "--dpi 300" takes the next argument.
constexpr const char* kValueOptions[] = {"--paper", "--dpi", "--margin"};

}  // namespace

const CommandDescription kSheetCommand = {"slide-rule-sheet", "[--paper NAME|WxHmm] [--dpi N] [--margin MM] FILE",
                                          kHelp.c_str(), kValueOptions};

SheetFormat FormatOfFile(const std::string& file) {
  // Only the last extension counts, so "a.svg.PDF" is a PDF. A bare ".pdf" has no extension by the
  // rules of std::filesystem and is refused.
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
        // Whatever follows is a file name, even one that starts with a dash.
        optionsEnded = true;
        continue;
      }
      std::string value;
      const auto equals = arg.find('=');
      if (equals != std::string::npos) {
        // "--dpi=300" becomes the value "300" and the option "--dpi"; the value is cut out first
        // because the resize drops it.
        value = arg.substr(equals + 1);
        arg.resize(equals);
      } else if (TakesValue(kSheetCommand, arg)) {
        value = NextValue(args, i);
      }
      if (arg == "--paper")
        options.paper = value;
      else if (arg == "--dpi")
        options.dpi = ParseIntArgument(value, "--dpi", kMinSheetDpi, kMaxSheetDpi);
      else if (arg == "--margin")
        options.marginMm = ParseMillimetres(value, "--margin", 0, kLongestSideMm / 2);
      else
        throw UsageError("unknown option '" + args[i] + "'");
      continue;
    }
    if (haveFile) throw UsageError("one FILE only, not also '" + arg + "'");
    options.file = arg;
    haveFile = true;
  }
  if (!haveFile) throw UsageError("FILE is missing");
  // Done after the loop, as options may follow the file name.
  options.format = FormatOfFile(options.file);
  return options;
}

}  // namespace slide_rule
