/*
 * Reads the folder map and holds a source tree against it. ReadIncludeMap turns the text into
 * folders in listed order plus the set each may include; CheckIncludes walks the tree and hands
 * each source to CheckFile, which finds the file's folder and that of each include through
 * FolderOf. Faults are collected, not thrown, so one run shows them all; only a malformed map
 * throws. The include targets are judged by their written path alone and need not exist.
 * ReadmeFolders stands apart and extracts a folder list to compare with the map.
 */
#include "tests/layout/IncludeMap.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace slide_rule {
namespace {

// Compares endings of the name, so a template such as "Config.h.in" counts through its last
// suffix, while "A.hpp" does not.
bool IsSource(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  for (const char* end : {".h", ".cpp", ".in"}) {
    if (name.ends_with(end)) return true;
  }
  return false;
}

// Only the exact name "build" is left out; "build-debug" would be walked.
bool Skipped(const std::filesystem::path& folder) {
  const std::string name = folder.filename().string();
  return name.starts_with(".") || name == "build";
}

void CheckFile(const std::filesystem::path& root, const std::filesystem::path& path, const IncludeMap& map,
               std::vector<IncludeFault>& faults) {
  const std::string file = path.lexically_relative(root).string();
  // A folder returned here is a key of `map.allowed`, because ReadIncludeMap adds it there before
  // listing it in `folders`. That is why `allowed.at(folder)` below cannot throw for a map it has
  // read.
  const std::string folder = FolderOf(map, file);
  if (folder.empty()) {
    faults.push_back({file, 0, "lies in no folder of the map"});
    return;
  }
  for (const IncludeLine& line : ReadIncludes(path)) {
    const std::string& include = line.path;
    if (include.find('/') == std::string::npos) {
      // A system header (<vector>) or Qt's generated .moc; any other bare
      // quoted name hides which folder it reaches into.
      if (line.quoted && !include.ends_with(".moc")) faults.push_back({file, line.line, include + " names no folder"});
      continue;
    }
    const std::string target = FolderOf(map, include);
    if (target.empty()) {
      // <QtCore/QString> and <cups/cups.h> are the system's; a quoted path is ours.
      if (line.quoted) faults.push_back({file, line.line, include + " lies in no folder of the map"});
    } else if (target != folder && !map.anything.contains(folder) && !map.allowed.at(folder).contains(target)) {
      faults.push_back({file, line.line, include + ": " + folder + " may not include " + target});
    }
  }
}

}  // namespace

// A file that cannot be opened gives no lines, not an error. The pattern wants `#` as the first
// non-blank character, so an include behind `//` is not counted.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& path) {
  // Both forms: the include root is on the search path of every target, so
  // <printing/access/Printer.h> reaches into the tree as surely as "...".
  static const std::regex kInclude(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  std::vector<IncludeLine> lines;
  std::ifstream in(path);
  std::string text;
  std::smatch found;
  for (int line = 1; std::getline(in, text); ++line) {
    if (std::regex_search(text, found, kInclude)) lines.push_back({line, found[2], found[1] == "\""});
  }
  return lines;
}

IncludeMap ReadIncludeMap(std::istream& in) {
  IncludeMap map;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // Without a '#', find returns npos and substr keeps the whole line. A line with nothing but a
    // comment becomes empty and is skipped below, yet still counts in the line number of later
    // errors.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string folder;
    if (!(words >> folder)) continue;
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error("line " + std::to_string(line) + ": " + why);
    };
    // The size test refuses a lone ":", which would otherwise list a folder with an empty name.
    if (!folder.ends_with(":") || folder.size() < 2) fail("no \"folder:\"");
    folder.pop_back();
    if (map.allowed.contains(folder)) fail(folder + " listed twice");
    // This creates the folder's own entry before its names are read. A folder naming itself would
    // therefore pass the `contains` test below, which is why `other == folder` is tested
    // separately.
    std::set<std::string>& allowed = map.allowed[folder];
    for (std::string other; words >> other;) {
      if (other == "*") {
        map.anything.insert(folder);
      } else if (!map.allowed.contains(other) || other == folder) {
        fail(folder + " names " + other + ", not listed before it");
      } else {
        allowed.insert(other);
      }
    }
    // Keeps the order of the file, which `allowed` loses by sorting its keys.
    map.folders.push_back(folder);
  }
  return map;
}

// The added slash makes only whole path parts match: "out" holds "out/B.h" but not "outer/X.h".
// Comparing lengths makes the result independent of the order of the map.
std::string FolderOf(const IncludeMap& map, const std::string& path) {
  std::string best;
  for (const std::string& folder : map.folders) {
    if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::vector<IncludeFault> CheckIncludes(const std::filesystem::path& root, const IncludeMap& map) {
  std::vector<IncludeFault> faults;
  for (auto entry = std::filesystem::recursive_directory_iterator(root);
       entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory() && Skipped(entry->path())) {
      // Has to happen before the loop's increment, which is the step that would enter the folder.
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file() && IsSource(entry->path())) {
      CheckFile(root, entry->path(), map, faults);
    }
  }
  return faults;
}

// Every "## " heading switches the section on or off, while a "### " heading does not match and
// leaves it as it is. The table's title and dash rows lack the backquoted name and are passed
// over; `tests/layout/` yields "tests/layout".
std::vector<std::string> ReadmeFolders(std::istream& readme) {
  static const std::regex kRow(R"(^\|\s*`([^`]+)/`\s*\|)");
  std::vector<std::string> folders;
  bool inLayout = false;
  std::smatch found;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) inLayout = line == "## Code layout";
    if (inLayout && std::regex_search(line, found, kRow)) folders.push_back(found[1]);
  }
  return folders;
}

}  // namespace slide_rule
