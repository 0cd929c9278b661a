// slide-rule-sheet as a user runs it: its command line, its messages and exit
// statuses, and how it puts its file in place.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/sheet/SheetCommand.h"
#include "tests/support/TempDirectory.h"
#include "version/Version.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

struct ArgumentCase {
  const char* name;
  const char* arguments;
  int status;
  // Expected in standard error (for status 0 the report of what was written).
  const char* message;
  const char* environment = "";
};

class SheetArgumentTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(SheetArgumentTest, ExitStatusAndMessage) {
  TempDirectory dir;
  const ArgumentCase& c = GetParam();
  const ProgramResult result = RunSheetCommand(dir.path(), c.arguments, c.environment);
  EXPECT_TRUE(result.Exited(c.status)) << "status " << result.status << "\n" << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("usage: slide-rule-sheet") != std::string::npos, c.status == 2) << result.err;
  // A file only when the command succeeded, and nothing else in the directory.
  EXPECT_EQ(dir.Names().size(), c.status == 0 ? 1u : 0u);
}

// Small dpi keeps these quick; the formats themselves are checked elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SheetArgumentTest,
    testing::Values(
        ArgumentCase{"DefaultPaperIsA4", "--dpi 72 s.png", 0,
                     "slide-rule-sheet: s.png: A4 297.0 x 210.0 mm landscape, 72 dpi, sheet 287.2 x 192.3 mm\n"},
        ArgumentCase{"SystemPaper", "--dpi 72 s.png", 0, "s.png: Letter 279.4 x 215.9 mm", "PAPERSIZE=letter"},
        ArgumentCase{"PaperOverridesSystem", "--paper a3 --dpi 72 s.png", 0, "A3 420.0 x 297.0 mm",
                     "PAPERSIZE=letter"},
        ArgumentCase{"UnknownSystemPaper", "--dpi 72 s.png", 2, "the system's paper 'napkin' is unknown",
                     "PAPERSIZE=napkin"},
        ArgumentCase{"JisB5", "--paper=B5 --dpi 100 --margin 0 s.svg", 0, "B5 257.0 x 182.0 mm landscape, 100 dpi"},
        ArgumentCase{"TabloidUpperCaseExtension", "--paper tabloid --dpi 72 S.PDF", 0, "Tabloid 431.8 x 279.4 mm"},
        ArgumentCase{"ExplicitSizeTurned", "--paper 100x150mm --dpi 254 --margin 0 s.png", 0,
                     "100x150mm 150.0 x 100.0 mm landscape, 254 dpi, sheet 149.2 x 99.9 mm"},
        ArgumentCase{"LowestDpi", "--dpi 72 s.png", 0, "72 dpi"},
        ArgumentCase{"HighestDpi", "--paper 60x50mm --dpi 2400 s.svg", 0, "2400 dpi, sheet 50.0 x 33.5 mm"},
        ArgumentCase{"DpiBelowRange", "--dpi 71 s.png", 2, "--dpi must be from 72 to 2400, not 71"},
        ArgumentCase{"DpiAboveRange", "--dpi 2401 s.png", 2, "--dpi must be from 72 to 2400, not 2401"},
        ArgumentCase{"DpiNotWhole", "--dpi 300.5 s.png", 2, "--dpi must be an integer from 72 to 2400, not '300.5'"},
        ArgumentCase{"DpiMissing", "s.png --dpi", 2, "--dpi needs a value"},
        ArgumentCase{"TooManyPixels", "--paper A2 --dpi 2400 s.png", 2,
                     "too many for an image; lower --dpi"},
        ArgumentCase{"UnknownPaper", "--paper A11 s.pdf", 2,
                     "unknown paper 'A11': give A3, A4, A5, B4, B5, Letter, Legal, Tabloid or a size such as "
                     "297x210mm"},
        ArgumentCase{"SizeWithoutUnit", "--paper 297x210 s.pdf", 2, "unknown paper '297x210'"},
        ArgumentCase{"ZeroSide", "--paper 0x210mm s.pdf", 2, "each side must be more than 0 and at most 2000 mm"},
        ArgumentCase{"HugeSide", "--paper 3000x210mm s.pdf", 2, "at most 2000 mm"},
        ArgumentCase{"NegativeMargin", "--margin -1 s.pdf", 2, "--margin '-1': give millimetres, 0 or more"},
        ArgumentCase{"MarginsFillThePage", "--paper A5 --margin 75 s.pdf", 2, "the margins leave no room on A5"},
        ArgumentCase{"UnknownExtension", "sheet.jpg", 2, "'sheet.jpg': the file name must end in .pdf, .svg or .png"},
        ArgumentCase{"NoExtension", "sheet", 2, "must end in .pdf, .svg or .png"},
        ArgumentCase{"NoFile", "--dpi 300", 2, "FILE is missing"},
        ArgumentCase{"TwoFiles", "a.pdf b.pdf", 2, "one FILE only, not also 'b.pdf'"},
        ArgumentCase{"UnknownOption", "--colour a.pdf", 2, "unknown option '--colour'"},
        ArgumentCase{"FileAfterDashes", "--dpi 72 -- -s.png", 0, "-s.png: A4"},
        ArgumentCase{"MissingDirectory", "--dpi 72 missing/s.png", 1, "ファイル missing/s.png を作成できません"}),
    RowName());

TEST(SheetCommandTest, HelpAndVersion) {
  TempDirectory dir;
  const ProgramResult help = RunSheetCommand(dir.path(), "--help");
  EXPECT_TRUE(help.Exited(0));
  EXPECT_EQ(help.out.rfind("usage: slide-rule-sheet [--paper NAME|WxHmm] [--dpi N] [--margin MM] FILE\n", 0), 0u);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const ProgramResult version = RunSheetCommand(dir.path(), "--version");
  EXPECT_TRUE(version.Exited(0));
  EXPECT_EQ(version.out, std::string("slide-rule-sheet ") + kVersion + "\n");
  EXPECT_TRUE(dir.Names().empty());
}

// A file already under the name stays as it was when writing fails, and is
// replaced whole when it succeeds.
TEST(SheetCommandTest, ReplacesTheFileWhole) {
  TempDirectory dir;
  WriteText(dir.path() / "s.svg", "earlier");
  const std::filesystem::path readOnly = dir.path() / "locked";
  std::filesystem::create_directory(readOnly);
  WriteText(readOnly / "s.svg", "earlier");
  chmod(readOnly.c_str(), 0555);

  const ProgramResult refused = RunSheetCommand(readOnly, "--dpi 72 s.svg");
  chmod(readOnly.c_str(), 0755);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_TRUE(refused.Exited(1));
    EXPECT_NE(refused.err.find("ファイル s.svg を作成できません"), std::string::npos) << refused.err;
    EXPECT_EQ(std::filesystem::file_size(readOnly / "s.svg"), 7u);
  }

  ASSERT_TRUE(RunSheetCommand(dir.path(), "--dpi 72 s.svg").Exited(0));
  EXPECT_GT(std::filesystem::file_size(dir.path() / "s.svg"), 1000u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"locked", "s.svg"}));
}

// A FIFO under the name is refused without being opened (which would wait
// for a reader) and stays as it was.
TEST(SheetCommandTest, RefusesAFifo) {
  TempDirectory dir;
  ASSERT_EQ(mkfifo((dir.path() / "s.pdf").c_str(), 0644), 0);
  const ProgramResult refused = RunSheetCommand(dir.path(), "--dpi 72 s.pdf");
  EXPECT_TRUE(refused.Exited(1)) << refused.err;
  EXPECT_NE(refused.err.find("slide-rule-sheet: ファイル s.pdf を作成できません"), std::string::npos) << refused.err;
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "s.pdf"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"s.pdf"});
}

}  // namespace
}  // namespace slide_rule
