// slide-rule-bitmaps: writes the four bitmap files of the sheet into a
// directory, for users without a display.

#include <filesystem>

#include "command/CommandLine.h"
#include "fonts/Typeface.h"
#include "output/bitmap/BitmapExport.h"

namespace {

constexpr slide_rule::CommandDescription kCommand = {
    "slide-rule-bitmaps", "[DIR]",
    "Writes the paper slide rule for traffic calculations as four 16-colour BMP\n"
    "files, slide_rule300.bmp, slide_rule360.bmp, slide_rule600.bmp and\n"
    "slide_rule720.bmp, into DIR (the current directory when none is given).\n"
    "Files of those names are replaced. Needs no display.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"};

// Takes at most one directory and throws UsageError for anything else. The font is loaded and the
// files are written only after the whole list has passed, so a usage error leaves the directory
// untouched.
int ExportInto(const std::vector<std::string>& arguments) {
  using slide_rule::UsageError;
  std::filesystem::path directory;  // empty: bare names, even if the current directory can no longer be named
  bool haveDirectory = false;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // Only the first "--" ends the options; later arguments are names even with a leading dash.
    // For "-- --" the directory is "--".
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && slide_rule::IsOption(argument)) {
      throw UsageError("unknown option '" + argument + "'");
    } else if (haveDirectory) {
      throw UsageError("only one directory may be given, not also '" + argument + "'");
    } else if (argument.empty()) {
      // An empty name is refused here because the empty path already means that no directory was
      // given, and the files would land in the current one.
      throw UsageError("the directory name is empty");
    } else {
      directory = argument;
      haveDirectory = true;
    }
  }
  // Declared before the export because the export borrows the typeface.
  slide_rule::Typeface face(slide_rule::SheetFont());
  slide_rule::ExportSlideRuleBitmaps(directory, face);
  return slide_rule::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) { return slide_rule::RunCommand(kCommand, argc, argv, ExportInto); }
