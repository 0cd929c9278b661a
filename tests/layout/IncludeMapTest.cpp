// The folder map: every include of the tree runs down it, and the README's
// code layout lists its folders in its order. The checker itself is tried on
// small trees with the faults it must find.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/layout/IncludeMap.h"
#include "tests/layout/SmallTree.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

// The source directory comes in as a macro from the build, so the tests read the real tree
// whatever their working directory is.
const std::filesystem::path kRoot = SLIDE_RULE_SOURCE_DIR;

// One line per fault in the form "file:line: what", so a failing run names every place at once.
std::string Described(const std::vector<IncludeFault>& faults) {
  std::string text;
  for (const IncludeFault& fault : faults)
    text += fault.file + ":" + std::to_string(fault.line) + ": " + fault.what + "\n";
  return text;
}

TEST(IncludeMapTest, EveryIncludeOfTheTreeRunsDownTheMap) {
  std::ifstream in(kRoot / "include-map.txt");
  // Reading from a stream that failed to open would give an empty map, and then every source would
  // be reported as lying in no folder. Stopping here names the real cause.
  ASSERT_TRUE(in) << "no include-map.txt";
  const IncludeMap map = ReadIncludeMap(in);
  const std::vector<IncludeFault> faults = CheckIncludes(kRoot, map);
  EXPECT_TRUE(faults.empty()) << Described(faults);
}

// Compares whole lists, so a folder missing from the README, listed twice or out of order fails
// alike. The map runs from bottom to top, and the README has to do the same.
TEST(IncludeMapTest, TheReadmeListsTheMapsFoldersInItsOrder) {
  std::ifstream mapFile(kRoot / "include-map.txt");
  const IncludeMap map = ReadIncludeMap(mapFile);
  std::ifstream readme(kRoot / "README.md");
  std::vector<std::string> listed;
  for (const std::string& folder : ReadmeFolders(readme)) {
    // Folders without sources (the guide, the manual pages) are the README's
    // alone; a source outside the map's folders fails the test above.
    if (map.allowed.contains(folder)) listed.push_back(folder);
  }
  EXPECT_EQ(listed, map.folders);
}

// A small tree: "low" below "high", and the files a row adds to it.
struct TreeCase {
  // `files` holds paths relative to the tree's root with their contents. `faults` must be written
  // in sorted order, because FaultPlaces sorts what was found and the two lists are compared
  // element by element.
  std::string name;
  TreeFiles files;
  std::vector<std::string> faults;  // "file:line"
};

class CheckIncludesTest : public testing::TestWithParam<TreeCase> {};

// The files are written first, since the check reads them from disk. Only places are compared, so
// the wording of a fault can change without touching the rows.
TEST_P(CheckIncludesTest, FindsWhatRunsAgainstTheMap) {
  TempDirectory tree;
  WriteTree(tree.path(), GetParam().files);
  EXPECT_EQ(FaultPlaces(CheckIncludes(tree.path(), SmallTreeMap())), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckIncludesTest,
    testing::Values(
        TreeCase{"DownwardAndOwnFolder",
                 {{"high/A.cpp", "#include \"high/A.h\"\n#include \"low/B.h\"\n#include <vector>\n"},
                  {"high/A.h", ""},
                  {"low/B.h", "#pragma once\n"}},
                 {}},
        TreeCase{
            "WrongWay", {{"low/B.cpp", "// below\n#include \"low/B.h\"\n#  include \"high/A.h\"\n"}}, {"low/B.cpp:3"}},
        TreeCase{"UnlistedFolder",
                 {{"stray/C.cpp", ""}, {"high/A.cpp", "#include \"stray/C.h\"\n"}},
                 {"high/A.cpp:1", "stray/C.cpp:0"}},
        TreeCase{"BareNameOnlyForMoc", {{"high/A.cpp", "#include \"A.moc\"\n#include \"A.h\"\n"}}, {"high/A.cpp:2"}},
        TreeCase{"AngleBracketsWrongWay", {{"low/B.cpp", "#include <vector>\n#include <high/A.h>\n"}}, {"low/B.cpp:2"}},
        TreeCase{"SystemHeadersWithFolders",
                 {{"low/B.cpp", "#include <QtCore/QString>\n#include <cups/cups.h>\n#include <version>\n"}},
                 {}},
        TreeCase{"AnythingFromTheTop", {{"top/T.cpp", "#include \"high/A.h\"\n#include \"low/B.h\"\n"}}, {}},
        TreeCase{"BuildTreesAndHiddenFoldersLeftOut",
                 {{"build/low/X.cpp", "#include \"high/A.h\"\n"}, {".git/Y.h", "#include \"high/A.h\"\n"}},
                 {}}),
    RowName());

// `text` is a complete map, read in by MapOf as if it were the file.
struct MapCase {
  std::string name;
  std::string text;
};

class BadMapTest : public testing::TestWithParam<MapCase> {};

TEST_P(BadMapTest, IsRefused) { EXPECT_THROW(MapOf(GetParam().text), std::runtime_error); }

// "UpwardName" is refused on its first line, because "low" is not yet listed when "high" names it;
// this rule is what keeps the map free of cycles. "ListedTwice" fails on its second line.
INSTANTIATE_TEST_SUITE_P(Rows, BadMapTest,
                         testing::Values(MapCase{"UpwardName", "high: low\nlow:\n"},
                                         MapCase{"ItsOwnName", "low: low\n"}, MapCase{"ListedTwice", "low:\nlow:\n"},
                                         MapCase{"NoColon", "low\n"}),
                         RowName());

// "out/sheet/S.h" matches both folders and takes the longer one. "out/bitmap/B.h" has no folder of
// its own and falls back to "out", while "outer/X.h" shares only letters with it and gets the
// empty result.
TEST(FolderOfTest, TakesTheLongestFolder) {
  const IncludeMap map = MapOf("out:\nout/sheet: out\n");
  EXPECT_EQ(FolderOf(map, "out/sheet/S.h"), "out/sheet");
  EXPECT_EQ(FolderOf(map, "out/bitmap/B.h"), "out");
  EXPECT_EQ(FolderOf(map, "outer/X.h"), "");
}

}  // namespace
}  // namespace slide_rule
