// slide-rule-sheet as a user runs it: its command line, its messages and exit
// statuses, and how it puts its file in place.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "tests/sheet/SheetCommand.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"
#include "version/Version.h"

namespace slide_rule {
namespace {

// One run of the command and what must come of it. The setting comes last and defaults to empty,
// so a row that needs none leaves it out.
struct ArgumentCase {
  const char* name;
  // Split at white space without any quoting, so no argument here can hold a space or be empty.
  const char* arguments;
  // Decides more than the exit status: 0 also demands exactly one file, 2 also demands the usage
  // text, and 1 demands neither.
  int status;
  // Expected in standard error (for status 0 the report of what was written).
  const char* message;
  // VAR=value words, split at white space like the arguments and added after the defaults of
  // SheetCommandRun.
  const char* environment = "";
};

// Holds no state: each row makes its own directory in the test body, so no row sees another's
// files.
class SheetArgumentTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(SheetArgumentTest, ExitStatusAndMessage) {
  TempDirectory dir;
  const ArgumentCase& c = GetParam();
  // The command runs inside the directory, so the relative names in the rows land there and the
  // count of names at the end covers them.
  const ProgramResult result = RunSheetCommand(dir.path(), c.arguments, c.environment);
  EXPECT_TRUE(result.Exited(c.status)) << "status " << result.status << "\n" << result.err;
  // A substring is enough, so a row quotes only the part it is about. An empty message would match
  // everything and check nothing.
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  // Two booleans are compared, so the usage text must appear for status 2 and must be absent
  // otherwise: DpiMissing (2) has to show it, MissingDirectory (1) must not.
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
        ArgumentCase{"PaperOverridesSystem", "--paper a3 --dpi 72 s.png", 0, "A3 420.0 x 297.0 mm", "PAPERSIZE=letter"},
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
        ArgumentCase{"HelpAsThePaper", "--paper --help s.pdf", 2, "--paper needs a value, not the option '--help'"},
        ArgumentCase{"VersionAsTheDpi", "--dpi --version s.pdf", 2, "--dpi needs a value, not the option '--version'"},
        ArgumentCase{"OptionAsTheMargin", "--margin --dpi 72 s.pdf", 2,
                     "--margin needs a value, not the option '--dpi'"},
        ArgumentCase{"DashesAsThePaper", "--paper -- s.pdf", 2, "--paper needs a value, not the option '--'"},
        ArgumentCase{"HelpAsThePaperAfterEquals", "--paper=--help s.pdf", 2, "unknown paper '--help'"},
        ArgumentCase{"TooManyPixels", "--paper A2 --dpi 2400 s.png", 2, "too many for an image; lower --dpi"},
        ArgumentCase{"UnknownPaper", "--paper A11 s.pdf", 2,
                     "unknown paper 'A11': give A3, A4, A5, B4, B5, Letter, Legal, Tabloid or a size such as "
                     "297x210mm"},
        ArgumentCase{"SizeWithoutUnit", "--paper 297x210 s.pdf", 2, "unknown paper '297x210'"},
        ArgumentCase{"ZeroSide", "--paper 0x210mm s.pdf", 2, "each side must be more than 0 and at most 2000 mm"},
        ArgumentCase{"HugeSide", "--paper 3000x210mm s.pdf", 2, "at most 2000 mm"},
        ArgumentCase{"NegativeMargin", "--margin -1 s.pdf", 2,
                     "--margin '-1': give millimetres from 0 to 1000, such as 7.5"},
        ArgumentCase{"MarginsFillThePage", "--paper A5 --margin 75 s.pdf", 2,
                     "the margins leave 60.0 x 0.0 mm on A5, too little for the sheet"},
        // A pixel row is left, too little for a sheet; every format refuses it alike.
        ArgumentCase{"MarginsLeaveAPixelSvg", "--paper A4 --margin 105 s.svg", 2,
                     "the margins leave 87.0 x 0.0 mm on A4, too little for the sheet"},
        ArgumentCase{"MarginsLeaveAPixelPng", "--paper A4 --margin 105 s.png", 2, "the margins leave 87.0 x 0.0 mm"},
        ArgumentCase{"MarginHalfTheLongestPaper", "--paper 2000x2000mm --margin 1000 s.svg", 2,
                     "the margins leave 0.0 x 0.0 mm on 2000x2000mm"},
        ArgumentCase{"MarginBeyondAnyPaper", "--margin 1000.5 s.svg", 2, "--margin '1000.5': give millimetres"},
        ArgumentCase{"MarginExponent", "--margin 1e18 s.svg", 2, "--margin '1e18': give millimetres"},
        ArgumentCase{"MarginHexadecimal", "--margin 0x10 s.svg", 2, "--margin '0x10': give millimetres"},
        ArgumentCase{"MarginPlusSign", "--margin +5 s.svg", 2, "--margin '+5': give millimetres"},
        ArgumentCase{"MarginInfinity", "--margin inf s.svg", 2, "--margin 'inf': give millimetres"},
        ArgumentCase{"MarginNotANumber", "--margin nan s.svg", 2, "--margin 'nan': give millimetres"},
        ArgumentCase{"MarginTwoPoints", "--margin 1.2.3 s.svg", 2, "--margin '1.2.3': give millimetres"},
        ArgumentCase{"MarginBarePoint", "--margin . s.svg", 2, "--margin '.': give millimetres"},
        ArgumentCase{"MarginHalves", "--margin .5 --dpi 72 s.svg", 0, "A4 297.0 x 210.0 mm landscape, 72 dpi"},
        ArgumentCase{"SizeHexadecimal", "--paper 297x0x10mm s.pdf", 2, "unknown paper '297x0x10mm'"},
        ArgumentCase{"SizeHexadecimalFloat", "--paper 297x0x1p4mm s.pdf", 2, "unknown paper '297x0x1p4mm'"},
        ArgumentCase{"SizeExponent", "--paper 2.97e2x210mm s.pdf", 2, "unknown paper '2.97e2x210mm'"},
        ArgumentCase{"SizeComma", "--paper 210,5x297mm s.pdf", 2, "unknown paper '210,5x297mm'"},
        ArgumentCase{"SizeUpperCase", "--paper 297X210MM --dpi 72 s.svg", 0, "297X210MM 297.0 x 210.0 mm landscape"},
        ArgumentCase{"NameLowerCase", "--paper letter --dpi 72 s.svg", 0, "Letter 279.4 x 215.9 mm"},
        // The user's locale writes decimals with a comma; the command line and
        // the report keep the point.
        ArgumentCase{"CommaLocaleSize", "--paper 210.5x297mm --dpi 72 s.pdf", 0,
                     "210.5x297mm 297.0 x 210.5 mm landscape, 72 dpi, sheet 287.2 x 192.3 mm", "LC_ALL=de_DE.UTF-8"},
        ArgumentCase{"CommaLocaleMargin", "--margin 7.5 --dpi 72 s.pdf", 0,
                     "A4 297.0 x 210.0 mm landscape, 72 dpi, sheet", "LC_ALL=de_DE.UTF-8"},
        ArgumentCase{"CommaLocaleCommaMargin", "--margin 7,5 s.pdf", 2, "--margin '7,5': give millimetres",
                     "LC_ALL=de_DE.UTF-8"},
        ArgumentCase{"UnknownExtension", "sheet.jpg", 2, "'sheet.jpg': the file name must end in .pdf, .svg or .png"},
        ArgumentCase{"NoExtension", "sheet", 2, "must end in .pdf, .svg or .png"},
        ArgumentCase{"NoFile", "--dpi 300", 2, "FILE is missing"},
        ArgumentCase{"TwoFiles", "a.pdf b.pdf", 2, "one FILE only, not also 'b.pdf'"},
        ArgumentCase{"UnknownOption", "--colour a.pdf", 2, "unknown option '--colour'"},
        ArgumentCase{"FileAfterDashes", "--dpi 72 -- -s.png", 0, "-s.png: A4"},
        ArgumentCase{"MissingDirectory", "--dpi 72 missing/s.png", 1, "ファイル missing/s.png を作成できません"}),
    RowName());

// What PAPERCONF names: the file is read only if it is a small regular file,
// without waiting; otherwise a short warning, and A4 as when nothing is set.
struct PaperConfCase {
  // Googletest accepts only letters, digits and underscores in a test's name, and wants each name
  // once in a suite.
  const char* name;
  // A function and not a string, because the path depends on a directory that exists only once the
  // test runs. It also creates whatever the path names.
  std::function<std::string(const std::filesystem::path& dir)> make;  // PAPERCONF's value
  const char* warning;                                                // expected on standard error; "" for none
  const char* paper;                                                  // the summary's start
};

// Without state, like the fixture above; the directory belongs to the test body.
class PaperConfTest : public testing::TestWithParam<PaperConfCase> {};

TEST_P(PaperConfTest, IsReadWithoutWaitingOrIgnored) {
  TempDirectory dir;
  // The command gets a working directory of its own, so its s.svg is kept apart from the papersize
  // file or FIFO that the row makes one level up.
  const std::filesystem::path work = dir.path() / "work";
  std::filesystem::create_directory(work);
  // Must come before the run, since this call creates the file the command is to find.
  const std::string paperConf = GetParam().make(dir.path());
  // SheetCommandRun has already listed PAPERCONF=/nonexistent; this setting follows it and has to
  // win for the Letter row to pass. It is split at white space, so the temporary path must hold
  // none.
  const ProgramResult result = RunSheetCommand(work, "--dpi 72 s.svg", "PAPERCONF=" + paperConf);
  EXPECT_TRUE(result.Exited(0)) << "status " << result.status << "\n" << result.err;
  // The file name and colon are part of the search, so the paper must stand right at the start of
  // the report and not merely somewhere in the output.
  EXPECT_NE(result.err.find(std::string("s.svg: ") + GetParam().paper), std::string::npos) << result.err;
  const std::string warning = GetParam().warning;
  if (warning.empty()) {
    // One line break means the report alone; a warning would add a second line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  } else {
    // The warning is matched from the program's name to its line break, with the path exactly as
    // it was passed.
    EXPECT_NE(result.err.find("slide-rule-sheet: PAPERCONF " + paperConf + ": " + warning +
                              "; the system's paper is ignored\n"),
              std::string::npos)
        << result.err;
  }
  // The Oversized row's file is a single line of a million letters, so a message quoting it would
  // go far past 400 characters.
  EXPECT_LT(result.err.size(), 400u) << "the file's contents are not echoed";
}

// Writes the file and returns its path for PAPERCONF. The fixed name cannot clash, as every row
// has a fresh directory.
std::string FileWith(const std::filesystem::path& dir, const std::string& contents) {
  WriteText(dir / "papersize", contents);
  return (dir / "papersize").string();
}

// Both the comments-only file and the missing one must fall back to A4 silently; only a path that
// is no regular file, or a file too large, earns a warning. The oversized file has 1 << 20 =
// 1048576 letters, 16 times the 64 KB limit.
INSTANTIATE_TEST_SUITE_P(
    PaperConf, PaperConfTest,
    testing::Values(
        PaperConfCase{"Letter", [](const auto& dir) { return FileWith(dir, "# ours\n  letter\n"); }, "", "Letter"},
        PaperConfCase{"CommentsOnly", [](const auto& dir) { return FileWith(dir, "# a4? letter?\n\n#\n"); }, "", "A4"},
        PaperConfCase{"Empty", [](const auto& dir) { return FileWith(dir, ""); }, "", "A4"},
        PaperConfCase{"Missing", [](const auto& dir) { return (dir / "none").string(); }, "", "A4"},
        PaperConfCase{"Fifo",
                      [](const auto& dir) {
                        // Such a wait would end when timeout kills the command after 60 seconds,
                        // which fails the check for exit status 0.
                        mkfifo((dir / "fifo").c_str(), 0644);  // no writer: a read would wait for ever
                        return (dir / "fifo").string();
                      },
                      "not a regular file", "A4"},
        PaperConfCase{"EndlessDevice", [](const auto&) { return std::string("/dev/zero"); }, "not a regular file",
                      "A4"},
        PaperConfCase{"Directory", [](const auto& dir) { return dir.string(); }, "not a regular file", "A4"},
        PaperConfCase{"Oversized", [](const auto& dir) { return FileWith(dir, std::string(1 << 20, 'x') + "\n"); },
                      "larger than 64 KB", "A4"}),
    RowName());

// Under a file-size limit the write fails with the write error naming the
// file and the cause, the earlier file stays and nothing is left; the process
// is not killed by SIGXFSZ.
TEST(SheetCommandTest, AFileSizeLimitIsAWriteError) {
  TempDirectory dir;
  // Seven bytes, the size checked after the run.
  WriteText(dir.path() / "s.svg", "earlier");
  // POSIX sh counts this limit in 512-byte blocks, so 8 allows 4096 bytes. The sheet has to be
  // larger than that for the write to fail.
  const ProgramResult result = RunSheetCommand(dir.path(), "--dpi 72 s.svg", "", "ulimit -f 8");
  EXPECT_TRUE(result.Exited(1)) << "status " << result.status << "\n" << result.err;
  // The whole output is compared, so a report or usage text beside the error fails too. A write
  // past the limit returns EFBIG, the cause in brackets, only if SIGXFSZ does not end the process
  // first.
  EXPECT_EQ(result.err, "slide-rule-sheet: ファイル s.svg に書き込めません (File too large)\n");
  // Still the length of "earlier": the old file was neither truncated nor replaced.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "s.svg"), 7u);
  // A partly written file under another name would show up here.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"s.svg"});
}

TEST(SheetCommandTest, HelpAndVersion) {
  TempDirectory dir;
  // Alone, and after options with their values, the file named or not.
  for (const char* arguments : {"--help", "--paper A4 --dpi 72 --help s.pdf", "--margin -1 --help"}) {
    // The last of the three has a margin that gives status 2 in the NegativeMargin row; with
    // --help after it, help must win.
    const ProgramResult help = RunSheetCommand(dir.path(), arguments);
    EXPECT_TRUE(help.Exited(0)) << arguments;
    // Searching backwards from position 0 can match only there, so this tests that the output
    // starts with the usage line.
    EXPECT_EQ(help.out.rfind("usage: slide-rule-sheet [--paper NAME|WxHmm] [--dpi N] [--margin MM] FILE\n", 0), 0u);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    // Help that was asked for goes to standard output, whereas the usage text of a wrong command
    // line goes to standard error.
    EXPECT_EQ(help.err, "");
  }

  const ProgramResult version = RunSheetCommand(dir.path(), "--version");
  EXPECT_TRUE(version.Exited(0));
  EXPECT_EQ(version.out, std::string("slide-rule-sheet ") + kVersion + "\n");
  // Checked after all four runs, one of which named s.pdf: neither help nor version may write it.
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
  // Without write permission on the directory no entry can be created or renamed in it, though
  // s.svg itself could still be opened for writing. A command that overwrote the old file in place
  // would therefore succeed here and fail the test.
  chmod(readOnly.c_str(), 0555);

  // Built but not started, because modesBind has to be set before RunProgram gets it.
  ProgramRun run = SheetCommandRun(readOnly, "--dpi 72 s.svg");
  run.modesBind = true;  // root would write there all the same
  const ProgramResult refused = RunProgram(run);
  // Restored straight after the run, as the file inside cannot be removed while its directory is
  // read-only.
  chmod(readOnly.c_str(), 0755);
  EXPECT_TRUE(refused.Exited(1)) << refused.status;
  EXPECT_NE(refused.err.find("ファイル s.svg を作成できません"), std::string::npos) << refused.err;
  EXPECT_EQ(std::filesystem::file_size(readOnly / "s.svg"), 7u);

  // Stops the test on failure, since the size and names below mean something only after a
  // successful write.
  ASSERT_TRUE(RunSheetCommand(dir.path(), "--dpi 72 s.svg").Exited(0));
  // Far more than the seven earlier bytes, so the new contents are in place.
  EXPECT_GT(std::filesystem::file_size(dir.path() / "s.svg"), 1000u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"locked", "s.svg"}));
}

// A FIFO under the name is refused without being opened (which would wait
// for a reader) and stays as it was.
TEST(SheetCommandTest, RefusesAFifo) {
  TempDirectory dir;
  // Asserted because without the FIFO the command would simply write a new file and the test would
  // prove nothing.
  ASSERT_EQ(mkfifo((dir.path() / "s.pdf").c_str(), 0644), 0);
  const ProgramResult refused = RunSheetCommand(dir.path(), "--dpi 72 s.pdf");
  EXPECT_TRUE(refused.Exited(1)) << refused.err;
  EXPECT_NE(refused.err.find("slide-rule-sheet: ファイル s.pdf を作成できません"), std::string::npos) << refused.err;
  // Renaming a finished file over the name would have left a regular file here.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "s.pdf"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"s.pdf"});
}

}  // namespace
}  // namespace slide_rule
