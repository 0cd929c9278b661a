#pragma once
// Running slide-rule-sheet and the tools that read its files back.

#include <QImage>

#include <filesystem>
#include <string>

namespace slide_rule {

struct CommandResult {
  int status = -1;  // exit status, -1 when killed
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs a shell command line, its standard error kept apart.
CommandResult RunCommand(const std::string& commandLine);

// slide-rule-sheet with the arguments (already quoted for the shell), run in
// `directory`, with the system's paper unset unless `environment` (VAR=value
// words) sets it.
CommandResult RunSheetCommand(const std::filesystem::path& directory, const std::string& arguments,
                              const std::string& environment = "");

std::string Quoted(const std::filesystem::path& path);

// Reads an image file (PNG, PPM) that Qt can decode, as RGB32.
QImage ReadImage(const std::filesystem::path& path);

}  // namespace slide_rule
