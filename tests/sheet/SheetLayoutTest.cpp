#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "command/CommandLine.h"
#include "drawing/SheetProportion.h"
#include "output/sheet/SheetArguments.h"
#include "output/sheet/SheetLayout.h"
#include "tests/support/NamedCases.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

struct PaperCase {
  const char* name;
  const char* text;
  const char* shownAs;
  double widthMm;
  double heightMm;
};

class PaperNameTest : public testing::TestWithParam<PaperCase> {};

// Every paper comes out landscape, whatever way round it was given.
TEST_P(PaperNameTest, GivesTheLandscapeSize) {
  const Paper paper = PaperFrom(GetParam().text);
  EXPECT_EQ(paper.name, GetParam().shownAs);
  EXPECT_NEAR(paper.widthMm, GetParam().widthMm, 0.01);
  EXPECT_NEAR(paper.heightMm, GetParam().heightMm, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperNameTest,
                         testing::Values(PaperCase{"A4", "A4", "A4", 297, 210}, PaperCase{"a3", "a3", "A3", 420, 297},
                                         PaperCase{"A5", "A5", "A5", 210, 148},
                                         // JIS, not libpaper's ISO B4 (353 x 250) and B5 (250 x 176).
                                         PaperCase{"B4", "b4", "B4", 364, 257}, PaperCase{"B5", "B5", "B5", 257, 182},
                                         PaperCase{"Letter", "LETTER", "Letter", 279.4, 215.9},
                                         PaperCase{"Legal", "legal", "Legal", 355.6, 215.9},
                                         PaperCase{"Tabloid", "Tabloid", "Tabloid", 431.8, 279.4},
                                         // Only libpaper knows this one.
                                         PaperCase{"LibpaperA6", "A6", "a6", 148, 105},
                                         PaperCase{"Explicit", "297x210mm", "297x210mm", 297, 210},
                                         PaperCase{"ExplicitPortrait", "210x297mm", "210x297mm", 297, 210},
                                         PaperCase{"ExplicitDecimal", "215.9X279.4mm", "215.9X279.4mm", 279.4, 215.9}),
                         RowName());

TEST(PaperTest, RefusesWhatIsNoPaper) {
  for (const char* text : {"", "A11", "297x210", "297x210cm", "297mm", "x210mm", "297xmm", "0x210mm", "-297x210mm",
                           "297x-210mm", "2001x210mm", "297x210mmm", "1e400x210mm", "nanx210mm", "0x10mm "}) {
    EXPECT_THROW(PaperFrom(text), UsageError) << text;
  }
}

// The help and the manual page list the paper table as it is; the help's
// lines, wrapped around the list, stay within a terminal's width.
TEST(PaperTest, HelpAndManualPageNameEveryPaperOfTheTable) {
  std::ifstream file(std::string(SLIDE_RULE_SOURCE_DIR) + "/man/slide-rule-sheet.1");
  ASSERT_TRUE(file);
  std::set<std::string> manualNames;  // words set in bold: ".B B4", ".BR A3 ,"
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string macro, word;
    if (words >> macro >> word && (macro == ".B" || macro == ".BR")) manualNames.insert(word);
  }
  const std::string help = kSheetCommand.help;
  for (const NamedPaper& paper : NamedPapers()) {
    EXPECT_NE(help.find(std::string(" ") + paper.name + (paper.note ? " (" : ",")), std::string::npos) << paper.name;
    EXPECT_TRUE(manualNames.contains(paper.name)) << paper.name;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

// libpaper reads PAPERSIZE first; without any setting the sheet takes A4.
TEST(PaperTest, SystemPaperFromLibpaper) {
  const char* saved = std::getenv("PAPERSIZE");
  const std::string restore = saved ? saved : "";
  setenv("PAPERCONF", "/nonexistent", 1);

  setenv("PAPERSIZE", "letter", 1);
  EXPECT_EQ(SystemPaper().name, "Letter");
  setenv("PAPERSIZE", "b5", 1);
  EXPECT_EQ(SystemPaper().widthMm, 257);
  unsetenv("PAPERSIZE");
  EXPECT_EQ(SystemPaper().name, "A4");
  setenv("PAPERSIZE", "", 1);
  EXPECT_EQ(SystemPaper().name, "A4");
  setenv("PAPERSIZE", "napkin", 1);
  EXPECT_THROW(SystemPaper(), UsageError);

  unsetenv("PAPERCONF");
  if (saved)
    setenv("PAPERSIZE", restore.c_str(), 1);
  else
    unsetenv("PAPERSIZE");
}

TEST(SheetLayoutTest, MillimetresRoundToTheNearestPixel) {
  EXPECT_EQ(MmToPx(297, 600), 7016);  // 7015.75
  EXPECT_EQ(MmToPx(210, 600), 4961);  // 4960.63
  EXPECT_EQ(MmToPx(5, 600), 118);     // 118.11
  EXPECT_EQ(MmToPx(25.4, 72), 72);
  EXPECT_EQ(MmToPx(0.17, 300), 2);  // 2.008
  EXPECT_DOUBLE_EQ(PxToMm(600, 600), 25.4);
}

// A4 at 600 dpi: the area inside 5 mm is 6780 x 4725 pixels, its width
// limits the sheet, which is centred in the height left over.
TEST(SheetLayoutTest, LargestSheetInsideTheMargins) {
  const SheetLayout a4 = LayOutSheet(PaperFrom("A4"), 600, 5);
  EXPECT_EQ(a4.pageWidth, 7016);
  EXPECT_EQ(a4.pageHeight, 4961);
  EXPECT_EQ(a4.width, 6780);
  EXPECT_EQ(a4.height, SheetHeightFor(6780));
  EXPECT_EQ(a4.left, 118);
  EXPECT_EQ(a4.top, 118 + (4725 - a4.height) / 2);

  // A long, low strip: the height limits the sheet, which is centred across.
  const SheetLayout strip = LayOutSheet(PaperFrom("600x100mm"), 100, 0);
  EXPECT_EQ(strip.pageHeight, 394);
  EXPECT_EQ(strip.width, SheetWidthToFit(2362, 394));
  EXPECT_EQ(strip.width, 588);
  EXPECT_EQ(strip.top, (394 - strip.height) / 2);
  EXPECT_EQ(strip.left, (2362 - 588) / 2);
}

TEST(SheetLayoutTest, MarginsThatLeaveNoRoomAreRefused) {
  EXPECT_THROW(LayOutSheet(PaperFrom("A5"), 600, 74), UsageError);  // 148 mm high
  EXPECT_NO_THROW(LayOutSheet(PaperFrom("A5"), 600, 73.9));
}

}  // namespace
}  // namespace slide_rule
