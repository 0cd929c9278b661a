// The link graph against the folder map: the tree's own, as CMake configured
// it, and small graphs with the faults the check must find.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layout/SmallTree.h"
#include "tests/layout/TargetLinks.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

const std::filesystem::path kRoot = SLIDE_RULE_SOURCE_DIR;

// Goes through the real parser, so the graphs in the rows have the same text form as the
// configured file.
std::vector<BuildTarget> TargetsOf(const std::string& text) {
  std::istringstream in(text);
  return ReadTargetLinks(in);
}

// The graph is read from the file named by SLIDE_RULE_TARGET_LINKS, while the sources it lists are
// opened under the source directory. Comparing the joined text with "" makes a failure print each
// fault in full.
TEST(TargetLinksTest, EveryTargetOfTheTreeLinksDownTheMap) {
  std::ifstream mapFile(kRoot / "include-map.txt");
  std::ifstream linksFile(SLIDE_RULE_TARGET_LINKS);
  ASSERT_TRUE(mapFile && linksFile);
  const std::vector<BuildTarget> targets = ReadTargetLinks(linksFile);
  // An empty or cut-off graph has no faults and would pass unnoticed. Asking for one known library
  // that has links proves that targets and links were really read.
  ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](const BuildTarget& t) {
    return t.name == "slide_rule_window" && !t.links.empty();
  })) << "the configured graph lacks the window's library";
  std::string described;
  for (const IncludeFault& fault : CheckTargetLinks(kRoot, ReadIncludeMap(mapFile), targets))
    described += fault.file + ":" + std::to_string(fault.line) + ": " + fault.what + "\n";
  EXPECT_EQ(described, "");
}

// A small tree, "low" below "high", its targets and the files they list.
struct GraphCase {
  // `targets` and `files` are independent: a row may list targets without sources, and then no
  // file is opened for them.
  std::string name;
  std::string targets;  // as TargetLinks.cmake writes them
  TreeFiles files;
  std::vector<std::string> faults;  // "file:line"
};

class CheckTargetLinksTest : public testing::TestWithParam<GraphCase> {};

// The tree has to exist before the check, which reads each listed source and looks on disk for the
// headers to follow. The map is the same in every row: "low", "high" that may include "low", and
// "top" with "*".
TEST_P(CheckTargetLinksTest, FindsWhatRunsAgainstTheMap) {
  TempDirectory tree;
  WriteTree(tree.path(), GetParam().files);
  const std::vector<BuildTarget> targets = TargetsOf(GetParam().targets);
  EXPECT_EQ(FaultPlaces(CheckTargetLinks(tree.path(), SmallTreeMap(), targets)), GetParam().faults);
}

// Gives "low" a library. Without one the includes of "low" would not be checked at all, as the
// last row of the table shows.
const std::string kLow = "target low STATIC_LIBRARY low\nsource low/B.cpp\n";
// An include of its own folder, which needs no link and so adds no fault to the rows that use it.
const std::string kLowFiles = "#include \"low/B.h\"\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckTargetLinksTest,
    testing::Values(
        GraphCase{"LinksDownward",
                  kLow + "target high STATIC_LIBRARY high\nsource high/A.cpp\nlink low\n",
                  {{"low/B.cpp", kLowFiles}, {"low/B.h", ""}, {"high/A.cpp", "#include \"low/B.h\"\n"}},
                  {}},
        GraphCase{"LinksUpward",
                  "target high STATIC_LIBRARY high\ntarget low STATIC_LIBRARY low\nlink high\n",
                  {},
                  {"target low:0"}},
        GraphCase{"LinksWhatIsNoTarget", kLow + "link elsewhere\n", {{"low/B.cpp", ""}}, {"target low:0"}},
        GraphCase{"IncludesWithoutLinking",
                  kLow + "target high STATIC_LIBRARY high\nsource high/A.cpp\n",
                  {{"low/B.cpp", kLowFiles}, {"low/B.h", ""}, {"high/A.cpp", "#include \"low/B.h\"\n"}},
                  {"high/A.cpp:1"}},
        GraphCase{"ThroughAHeaderOfItsOwnFolder",
                  kLow + "target high STATIC_LIBRARY high\nsource high/A.cpp\n",
                  {{"low/B.cpp", kLowFiles},
                   {"low/B.h", ""},
                   {"high/A.cpp", "#include \"high/A.h\"\n"},
                   {"high/A.h", "#pragma once\n#include <low/B.h>\n"}},
                  {"high/A.h:2"}},
        GraphCase{
            "ReachedThroughWhatItLinks",
            kLow +
                "target high STATIC_LIBRARY high\nlink low\ntarget top EXECUTABLE top\nsource top/T.cpp\nlink high\n",
            {{"low/B.cpp", kLowFiles}, {"low/B.h", ""}, {"top/T.cpp", "#include \"low/B.h\"\n"}},
            {}},
        GraphCase{"IntoTheTopFolder",
                  "target toplib STATIC_LIBRARY top\ntarget high STATIC_LIBRARY high\nsource high/A.cpp\n",
                  {{"top/T.h", ""}, {"high/A.cpp", "#include \"top/T.h\"\n"}},
                  {}},
        GraphCase{"AFolderWithoutLibraries",
                  "target high STATIC_LIBRARY high\nsource high/A.cpp\n",
                  {{"low/B.h", ""}, {"high/A.cpp", "#include \"low/B.h\"\n"}},
                  {}}),
    RowName());

TEST(ReadTargetLinksTest, RefusesALineOfAnotherForm) {
  EXPECT_THROW(TargetsOf("source a.cpp\n"), std::runtime_error);
  EXPECT_THROW(TargetsOf("target t STATIC_LIBRARY t\nlinks u\n"), std::runtime_error);
}

}  // namespace
}  // namespace slide_rule
