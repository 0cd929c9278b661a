// sheet-trace --png, run as a program.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

int RunSheetTrace(const std::string& arguments) {
  // Fontconfig's process-lifetime caches are no leak in the tool either.
  const std::string command =
      "LSAN_OPTIONS=suppressions=" SLIDE_RULE_LSAN_SUPPRESSIONS " " SHEET_TRACE " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PngDumpTest, RendersTheSheetAtTheBitmapProportion) {
  TempDirectory dir;
  const auto png = dir.path() / "sheet.png";
  ASSERT_EQ(RunSheetTrace("1536 --png '" + png.string() + "'"), 0);
  const std::vector<std::uint8_t> bytes = ReadBytes(png);
  ASSERT_GT(bytes.size(), 10000u);  // a blank sheet would compress to far less
  const std::vector<std::uint8_t> start(bytes.begin(), bytes.begin() + 24);
  EXPECT_EQ(start,
            std::vector<std::uint8_t>({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
                                       'I',  'H', 'D', 'R', 0,    0,    0x06, 0x00, 0, 0, 0x04, 0x05}));  // 1536 x 1029
}

TEST(PngDumpTest, UnwritableFileFails) {
  TempDirectory dir;
  EXPECT_EQ(RunSheetTrace("300 --png '" + (dir.path() / "missing" / "sheet.png").string() + "'"), 1);
}

}  // namespace
}  // namespace slide_rule
