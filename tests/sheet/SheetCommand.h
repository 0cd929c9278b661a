#pragma once
// Running slide-rule-sheet and the tools that read its files back.

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace slide_rule {

// slide-rule-sheet with the arguments (words apart by single spaces), run in
// `directory`, with the system's paper unset unless `environment` (VAR=value
// words) sets it, after the shell command `limits` (e.g. "ulimit -f 8"). It
// is killed after a minute: a command that hangs fails its test. The test
// locales (de_DE.UTF-8, whose decimal separator is a comma) are available.
ProgramResult RunSheetCommand(const std::filesystem::path& directory, const std::string& arguments,
                              const std::string& environment = "", const std::string& limits = "");
// The same run, to be changed before it is started with RunProgram.
ProgramRun SheetCommandRun(const std::filesystem::path& directory, const std::string& arguments,
                           const std::string& environment = "", const std::string& limits = "");

// A tool found on the PATH (gs, pdfinfo, xmllint, rsvg-convert) with its arguments.
ProgramResult RunTool(const std::vector<std::string>& arguments);

// Reads an image file (PNG, PPM) that Qt can decode, as RGB32.
QImage ReadImage(const std::filesystem::path& path);

}  // namespace slide_rule
