#include "tests/layout/TargetLinks.h"

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace slide_rule {
namespace {

using TargetIndex = std::map<std::string, const BuildTarget*>;

// The ending covers static, shared and interface libraries alike; an EXECUTABLE does not count as
// something a folder offers for linking.
bool IsLibrary(const BuildTarget& target) { return target.type.ends_with("_LIBRARY"); }

// FolderOf looks for a folder followed by a slash, so a target lying directly in "low" is found
// only as "low/".
std::string MapFolder(const IncludeMap& map, const BuildTarget& target) { return FolderOf(map, target.folder + "/"); }

// The map's folders of every target that `target` links, followed through.
std::set<std::string> LinkedFolders(const IncludeMap& map, const TargetIndex& index, const BuildTarget& target) {
  // The target's own folder is not put in by itself; it appears only when a link leads to it.
  std::set<std::string> folders;
  std::set<std::string> seen;
  std::vector<std::string> pending = target.links;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    const auto found = index.find(name);
    // Names outside the index are passed over here, as CheckTargetLinks reports a direct one
    // itself. `seen` lets each target be expanded once, which also ends the loop when links form a
    // circle.
    if (found == index.end() || !seen.insert(name).second) continue;
    folders.insert(MapFolder(map, *found->second));
    pending.insert(pending.end(), found->second->links.begin(), found->second->links.end());
  }
  return folders;
}

// The include lines of the target's sources, and of the headers of its own
// folder that those include (where a header brings in another folder).
std::vector<std::pair<std::string, IncludeLine>> IncludesOf(const std::filesystem::path& root, const IncludeMap& map,
                                                            const BuildTarget& target) {
  // Only headers of this folder are opened in turn. An include of another folder is recorded but
  // not followed.
  const std::string own = MapFolder(map, target);
  std::vector<std::pair<std::string, IncludeLine>> includes;
  std::set<std::string> read;
  std::vector<std::string> pending = target.sources;
  while (!pending.empty()) {
    const std::string file = pending.back();
    pending.pop_back();
    // Two headers that include each other would keep the loop going without this; it also keeps a
    // file's lines from being listed twice.
    if (!read.insert(file).second) continue;
    for (const IncludeLine& line : ReadIncludes(root / file)) {
      includes.emplace_back(file, line);
      if (FolderOf(map, line.path) == own && std::filesystem::is_regular_file(root / line.path))
        pending.push_back(line.path);
    }
  }
  return includes;
}

}  // namespace

// The lines form groups: each "target" opens one, and the "source" and "link" lines after it
// belong to it. Blank lines are skipped but counted.
std::vector<BuildTarget> ReadTargetLinks(std::istream& in) {
  std::vector<BuildTarget> targets;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::istringstream words(text);
    std::string kind;
    std::string value;
    if (!(words >> kind)) continue;
    const bool known = kind == "target" || kind == "source" || kind == "link";
    // The order of the tests matters: the value is read only for a known word, and a "source" or
    // "link" before any target is refused, so `targets.back()` below always has an element.
    if (!known || !(words >> value) || (kind != "target" && targets.empty()))
      throw std::runtime_error("line " + std::to_string(line) + ": " + text);
    if (kind == "target") {
      BuildTarget target{value, "", "", {}, {}};
      words >> target.type >> target.folder;
      targets.push_back(target);
    } else {
      (kind == "source" ? targets.back().sources : targets.back().links).push_back(value);
    }
  }
  return targets;
}

std::vector<IncludeFault> CheckTargetLinks(const std::filesystem::path& root, const IncludeMap& map,
                                           const std::vector<BuildTarget>& targets) {
  // Filled for all targets before any is checked, because a target may link one listed after it.
  // The index holds pointers into `targets`, which must stay unchanged while it is in use.
  TargetIndex index;
  std::set<std::string> foldersWithLibraries;
  for (const BuildTarget& target : targets) {
    index[target.name] = &target;
    if (IsLibrary(target)) foldersWithLibraries.insert(MapFolder(map, target));
  }
  std::vector<IncludeFault> faults;
  for (const BuildTarget& target : targets) {
    const std::string folder = MapFolder(map, target);
    // A target outside the map has no rules to be held to, and `allowed.at` would throw for its
    // empty folder.
    if (folder.empty()) continue;
    // This frees a target only from the rule on direct links. Its includes must still be reached
    // by its links.
    const bool anything = map.anything.contains(folder);
    for (const std::string& link : target.links) {
      const auto found = index.find(link);
      if (found == index.end()) {
        faults.push_back({"target " + target.name, 0, "links " + link + ", no target of the tree"});
        continue;
      }
      const std::string linked = MapFolder(map, *found->second);
      if (linked != folder && !anything && !map.allowed.at(folder).contains(linked))
        faults.push_back({"target " + target.name, 0, "links " + link + ": " + folder + " may not include " + linked});
    }
    // Worked out once per target and then used for all of its includes.
    const std::set<std::string> reached = LinkedFolders(map, index, target);
    for (const auto& [file, line] : IncludesOf(root, map, target)) {
      const std::string included = FolderOf(map, line.path);
      // The tests and the benchmarks are programs side by side, not a layer:
      // what they share is header only or linked by name.
      if (included.empty() || included == folder || map.anything.contains(included) ||
          !foldersWithLibraries.contains(included) || reached.contains(included))
        continue;
      faults.push_back(
          {file, line.line, target.name + " includes " + line.path + " but links no library of " + included});
    }
  }
  return faults;
}

}  // namespace slide_rule
