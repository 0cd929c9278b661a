// The sheet-trace tool, run as a program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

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

TEST(SheetTrace, OptionsInAnyOrder) {
  const ToolRun plain = RunSheetTrace("1536");
  for (const char* arguments : {"1536 --mark-window --dpi 600", "--dpi 600 --mark-window 1536"}) {
    const ToolRun run = RunSheetTrace(arguments);
    ASSERT_EQ(run.exitCode, 0) << arguments;
    ASSERT_EQ(run.lines.size(), plain.lines.size() + 1) << arguments;
    EXPECT_EQ(run.lines[27], "Rectangle 154 753 1459 883") << arguments;
    EXPECT_EQ(run.lines.back(), "TextOut 123 983 Vorodi 2000 Version 1.0.0    600dpi 仕様") << arguments;
  }
}

TEST(SheetTrace, RejectsABadCommandLine) {
  for (const char* arguments : {"", "12x", "1536 700", "1536 --dpi", "1536 --dpi x", "1536 --png"}) {
    const ToolRun run = RunSheetTrace(arguments);
    EXPECT_EQ(run.exitCode, 2) << "'" << arguments << "'";
    EXPECT_TRUE(run.lines.empty()) << "'" << arguments << "'";
  }
}

}  // namespace
