#pragma once
// The tree's link graph as CMake configured it (TargetLinks.cmake), held
// against the folder map: a target links only what its folder may include,
// and links a library of every folder whose headers it includes.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "tests/layout/IncludeMap.h"

namespace slide_rule {

struct BuildTarget {
  std::string name;
  std::string type;    // CMake's: STATIC_LIBRARY, EXECUTABLE, INTERFACE_LIBRARY...
  std::string folder;  // its CMakeLists.txt's folder, relative to the top
  std::vector<std::string> sources;
  std::vector<std::string> links;  // targets of the tree only
};

// Throws std::runtime_error on a line of another form.
std::vector<BuildTarget> ReadTargetLinks(std::istream& in);

// A fault for each link to a folder the target's folder may not include
// ("target <name>", line 0), and for each include line, in the target's
// sources or in the headers of its own folder they include, of a layer (a
// folder not listed with "*") that has libraries none of which the target's
// links reach.
std::vector<IncludeFault> CheckTargetLinks(const std::filesystem::path& root, const IncludeMap& map,
                                           const std::vector<BuildTarget>& targets);

}  // namespace slide_rule
