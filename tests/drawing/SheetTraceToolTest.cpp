// The sheet-trace tool, run as a program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"
#include "version/Version.h"

namespace {

// What one run of the tool left behind: exitCode is -1 when the pipe could not be opened or the
// program did not exit normally, and lines holds standard output without its newlines.
struct ToolRun {
  int exitCode;
  std::vector<std::string> lines;
};

// Runs the tool through the shell, which splits arguments into words, so one string can carry
// several options. Standard error is discarded, and the callers judge by exit code and output
// lines.
ToolRun RunSheetTrace(const std::string& arguments) {
  const std::string command = std::string(SHEET_TRACE) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // Closed only after the loop has read to the end of output: closing earlier could cut off a tool
  // that is still writing. The status returned is a wait status, so the exit code has to be
  // unpacked from it.
  const int status = pclose(pipe);
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
  std::istringstream stream(output);
  // A final newline ends the last line and adds no empty one, so lines.back() is the last
  // operation printed.
  for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
  return run;
}

TEST(SheetTrace, PrintsOneLinePerOperation) {
  const ToolRun run = RunSheetTrace("1536");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GT(run.lines.size(), 30u);
  EXPECT_THAT(
      std::vector<std::string>(run.lines.begin(), run.lines.begin() + 9),
      ::testing::ElementsAreArray({"FontHeight 20", "PenColor $000000", "PenWidth 3", "LineRole cut", "MoveTo 15 77",
                                   "LineTo 46 2", "LineTo 1490 2", "LineTo 1521 77", "PenWidth 1"}));
  EXPECT_EQ(run.lines[34], "TextOut 61 151 燃費");
  // Without --dpi the text says 96dpi. The position scales with the width: at 10000 units across
  // the sheet, 800 and 6400 units give 122.88 and 983.04 at width 1536, hence 123 and 983.
  EXPECT_EQ(run.lines.back(), "TextOut 123 983 Vorodi 2000 Version 1.0.0    96dpi 仕様");
}

struct CommandLine {
  const char* name;
  const char* arguments;
};

class SheetTraceOptions : public ::testing::TestWithParam<CommandLine> {};

// The plain trace of the same width is the baseline: the options must add exactly one line, and
// 600dpi must replace 96dpi in the last text, wherever WIDTH stands among them.
TEST_P(SheetTraceOptions, AreTakenInAnyOrder) {
  const ToolRun plain = RunSheetTrace("1536");
  const ToolRun run = RunSheetTrace(GetParam().arguments);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), plain.lines.size() + 1);
  EXPECT_EQ(run.lines[33], "Rectangle 154 753 1459 883");
  EXPECT_EQ(run.lines.back(), "TextOut 123 983 Vorodi 2000 Version 1.0.0    600dpi 仕様");
}

// Command lines the tool refuses before drawing anything (status 2), and
// failures while writing (status 1): the message on standard error, nothing
// on standard output, and no PNG file.
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string err;  // the start of standard error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase; failures then print the case's name.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// The allowed widths depend on the output: 0 to 1000000 for a trace, 2 to 40000 once --png is
// given. Text that is no integer, such as 12x, gets another message than a number out of range,
// even one too big for an int such as 99999999999.
const RefusedCase kRefusedCases[] = {
    {"NoWidth", {}, 2, "sheet-trace: WIDTH is missing\nusage: sheet-trace WIDTH"},
    {"NotANumber", {"12x"}, 2, "sheet-trace: WIDTH must be an integer from 0 to 1000000, not '12x'\n"},
    {"TwoWidths", {"1536", "700"}, 2, "sheet-trace: unexpected argument '700' after WIDTH 1536\n"},
    {"NegativeWidth", {"-5"}, 2, "sheet-trace: WIDTH must be from 0 to 1000000, not -5\n"},
    {"IntMinWidth", {"-2147483648"}, 2, "sheet-trace: WIDTH must be from 0 to 1000000, not -2147483648\n"},
    {"IntMaxWidth", {"2147483647"}, 2, "sheet-trace: WIDTH must be from 0 to 1000000, not 2147483647\n"},
    {"BeyondInt", {"99999999999"}, 2, "sheet-trace: WIDTH must be from 0 to 1000000, not 99999999999\n"},
    {"DpiMissing", {"1536", "--dpi"}, 2, "sheet-trace: --dpi needs a number\n"},
    {"DpiNotANumber", {"1536", "--dpi", "x"}, 2, "sheet-trace: --dpi must be an integer from 1 to 9600, not 'x'\n"},
    {"DpiZero", {"1536", "--dpi", "0"}, 2, "sheet-trace: --dpi must be from 1 to 9600, not 0\n"},
    {"DpiNegative", {"1536", "--dpi", "-1"}, 2, "sheet-trace: --dpi must be from 1 to 9600, not -1\n"},
    {"DpiIntMax", {"1536", "--dpi", "2147483647", "--png", "s.png"}, 2, "sheet-trace: --dpi must be from 1 to 9600"},
    {"PngMissing", {"1536", "--png"}, 2, "sheet-trace: --png needs a file name\n"},
    {"PngEmpty", {"1536", "--png", ""}, 2, "sheet-trace: --png needs a file name, not an empty one\n"},
    {"PngOneRowTooFew",
     {"1", "--png", "s.png"},
     2,
     "sheet-trace: WIDTH of a PNG file must be from 2 to 40000, not 1\n"},
    {"PngZeroWidth", {"0", "--png", "s.png"}, 2, "sheet-trace: WIDTH of a PNG file must be from 2 to 40000, not 0\n"},
    {"PngNegativeWidth", {"-5", "--png", "s.png"}, 2, "sheet-trace: WIDTH of a PNG file must be from 2 to 40000"},
    {"PngTooWide", {"40001", "--png", "s.png"}, 2, "sheet-trace: WIDTH of a PNG file must be from 2 to 40000"},
    {"UnknownOption", {"1536", "--bogus"}, 2, "sheet-trace: unknown option '--bogus'\n"},
    {"PngIntoMissingFolder",
     {"100", "--png", "missing/s.png"},
     1,
     "sheet-trace: ファイル missing/s.png を作成できません\n"},
};

class SheetTraceRefuses : public ::testing::TestWithParam<RefusedCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, SheetTraceRefuses, ::testing::ValuesIn(kRefusedCases), slide_rule::RowName());

TEST_P(SheetTraceRefuses, WithAMessageAndNoOutput) {
  const RefusedCase& c = GetParam();
  slide_rule::TempDirectory dir;
  // Arguments are passed as a list with the program first, so the empty file name of PngEmpty
  // remains an argument of its own; in a shell command string it would vanish unless quoted.
  std::vector<std::string> argv = {SHEET_TRACE};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const slide_rule::ProgramResult run = slide_rule::RunProgram({argv, dir.path(), {}});
  EXPECT_TRUE(run.Exited(c.exitCode)) << "status " << run.status << "\n" << run.err;
  EXPECT_EQ(run.out, "");
  // Compares only as many characters as the case gives. An expected text ending in a newline fixes
  // the whole first line, while one that stops earlier leaves the rest of the message open.
  EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
  // The PNG names in the table are relative, so a file written by mistake would show up in this
  // fresh directory.
  EXPECT_TRUE(dir.Names().empty());
}

// The widest widths each way draw, and --help and --version answer on standard output.
TEST(SheetTrace, TakesTheEdgesOfItsRanges) {
  slide_rule::TempDirectory dir;
  // Takes the arguments by value, so putting the program in front changes only its own copy. The
  // runs share one directory, which must outlive the lambda because it is captured by reference.
  const auto run = [&dir](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), SHEET_TRACE);
    return slide_rule::RunProgram({arguments, dir.path(), {}});
  };
  const slide_rule::ProgramResult widest = run({"1000000", "--dpi", "9600"});
  EXPECT_TRUE(widest.Exited(0)) << widest.err;
  // At width 1000000 a sheet unit is 100 pixels, so 800 and 6400 units land on 80000 and 640000.
  EXPECT_NE(widest.out.find("TextOut 80000 640000 Vorodi 2000 Version 1.0.0    9600dpi 仕様\n"), std::string::npos);
  EXPECT_TRUE(run({"0", "--dpi", "1"}).Exited(0));
  const slide_rule::ProgramResult narrowPng = run({"2", "--png", "one.png"});
  EXPECT_TRUE(narrowPng.Exited(0)) << narrowPng.err;
  // The directory is shared with the two traces before, so this also shows that they wrote no file
  // there.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"one.png"});

  const slide_rule::ProgramResult help = run({"--help"});
  EXPECT_TRUE(help.Exited(0));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // lets the help text go on after the usage line.
  EXPECT_EQ(help.out.rfind("usage: sheet-trace WIDTH [--mark-window] [--dpi N] [--png FILE]\n", 0), 0u) << help.out;
  EXPECT_EQ(run({"--version"}).out, std::string("sheet-trace ") + slide_rule::kVersion + "\n");
}

INSTANTIATE_TEST_SUITE_P(Orders, SheetTraceOptions,
                         ::testing::Values(CommandLine{"WidthFirst", "1536 --mark-window --dpi 600"},
                                           CommandLine{"WidthLast", "--dpi 600 --mark-window 1536"}),
                         slide_rule::RowName());

}  // namespace
