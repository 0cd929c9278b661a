// The sheet-trace tool, run as a program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "tests/support/NamedCases.h"

namespace {

struct ToolRun {
  int exitCode;
  std::vector<std::string> lines;
};

ToolRun RunSheetTrace(const std::string& arguments) {
  const std::string command = std::string(SHEET_TRACE) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
  return run;
}

TEST(SheetTrace, PrintsOneLinePerOperation) {
  const ToolRun run = RunSheetTrace("1536");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GT(run.lines.size(), 30u);
  EXPECT_THAT(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 8),
              ::testing::ElementsAreArray({"FontHeight 20", "PenColor $000000", "PenWidth 3", "MoveTo 15 77",
                                           "LineTo 46 2", "LineTo 1490 2", "LineTo 1521 77", "PenWidth 1"}));
  EXPECT_EQ(run.lines[28], "TextOut 61 151 燃費");
  EXPECT_EQ(run.lines.back(), "TextOut 123 983 Vorodi 2000 Version 1.0.0    96dpi 仕様");
}

struct CommandLine {
  const char* name;
  const char* arguments;
};

class SheetTraceOptions : public ::testing::TestWithParam<CommandLine> {};

TEST_P(SheetTraceOptions, AreTakenInAnyOrder) {
  const ToolRun plain = RunSheetTrace("1536");
  const ToolRun run = RunSheetTrace(GetParam().arguments);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), plain.lines.size() + 1);
  EXPECT_EQ(run.lines[27], "Rectangle 154 753 1459 883");
  EXPECT_EQ(run.lines.back(), "TextOut 123 983 Vorodi 2000 Version 1.0.0    600dpi 仕様");
}

INSTANTIATE_TEST_SUITE_P(Orders, SheetTraceOptions,
                         ::testing::Values(CommandLine{"WidthFirst", "1536 --mark-window --dpi 600"},
                                           CommandLine{"WidthLast", "--dpi 600 --mark-window 1536"}),
                         slide_rule::RowName());

class SheetTraceRejects : public ::testing::TestWithParam<CommandLine> {};

TEST_P(SheetTraceRejects, ABadCommandLine) {
  const ToolRun run = RunSheetTrace(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SheetTraceRejects,
                         ::testing::Values(CommandLine{"NoWidth", ""}, CommandLine{"WidthNotANumber", "12x"},
                                           CommandLine{"TwoWidths", "1536 700"},
                                           CommandLine{"DpiWithoutValue", "1536 --dpi"},
                                           CommandLine{"DpiNotANumber", "1536 --dpi x"},
                                           CommandLine{"PngWithoutFile", "1536 --png"}),
                         slide_rule::RowName());

}  // namespace
