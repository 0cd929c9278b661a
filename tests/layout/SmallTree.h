#pragma once
// The small trees the map's checks are tried on: "low" below "high", "top"
// that may include anything, and the files a test writes into a folder.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/layout/IncludeMap.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {

using TreeFiles = std::vector<std::pair<std::string, std::string>>;  // path, contents

inline IncludeMap MapOf(const std::string& text) {
  std::istringstream in(text);
  return ReadIncludeMap(in);
}

inline IncludeMap SmallTreeMap() { return MapOf("# bottom first\nlow:\nhigh: low\ntop: *\n"); }

inline void WriteTree(const std::filesystem::path& root, const TreeFiles& files) {
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories((root / path).parent_path());
    WriteText(root / path, text);
  }
}

// The faults' places, "file:line", sorted.
inline std::vector<std::string> FaultPlaces(const std::vector<IncludeFault>& faults) {
  std::vector<std::string> places;
  for (const IncludeFault& fault : faults) places.push_back(fault.file + ":" + std::to_string(fault.line));
  std::sort(places.begin(), places.end());
  return places;
}

}  // namespace slide_rule
