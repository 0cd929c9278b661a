#pragma once
// The tree's folder map (include-map.txt): which folders each folder's
// sources may include. Read, and checked against every #include of a tree.

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace slide_rule {

struct IncludeMap {
  std::vector<std::string> folders;                      // bottom to top
  std::map<std::string, std::set<std::string>> allowed;  // besides the folder itself
  std::set<std::string> anything;                        // folders listed with "*"
};

// Lines "folder: other other" or "folder: *"; '#' starts a comment. Throws
// std::runtime_error on a line that is not of that form, a folder listed
// twice, or one that names a folder not listed before it.
IncludeMap ReadIncludeMap(std::istream& in);

// The map's folder that holds `path` (relative to the tree's root): the
// longest that is a leading part of it; empty when none does.
std::string FolderOf(const IncludeMap& map, const std::string& path);

struct IncludeLine {
  int line = 0;
  std::string path;  // as written between the quotes or the angle brackets
  bool quoted = false;
};

// The include lines of one file, quoted and angle-bracketed alike.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& path);

struct IncludeFault {
  std::string file;  // relative to the root
  int line = 0;      // 0: the file itself
  std::string what;
};

// Every source (.h, .cpp, .in) under `root`, build trees and hidden folders
// left out, that lies outside the map's folders, and every include line that
// names a folder its folder may not include. A quoted include must name a
// folder of the map (a bare quoted name is Qt's generated .moc alone); an
// angle-bracketed one outside the map is a system header.
std::vector<IncludeFault> CheckIncludes(const std::filesystem::path& root, const IncludeMap& map);

// The folders that the first cells of a Markdown table list as `name/`,
// in order, under the heading "## Code layout".
std::vector<std::string> ReadmeFolders(std::istream& readme);

}  // namespace slide_rule
