// The conventions every command follows, on a body that fails in each way.

#include <gtest/gtest.h>

#include <new>

#include "command/CommandLine.h"

namespace slide_rule {
namespace {

constexpr CommandDescription kCommand = {"tool", "[X]", "Does nothing.\n"};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTool(std::vector<std::string> arguments, const CommandBody& body) {
  arguments.insert(arguments.begin(), "/path/to/tool");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunCommand(kCommand, static_cast<int>(argv.size()), argv.data(), body);
  std::string out = ::testing::internal::GetCapturedStdout();
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

int Succeeds(const std::vector<std::string>&) { return kExitSuccess; }

TEST(RunCommand, FailuresOfTheBody) {
  const struct {
    const char* name;
    std::function<void()> failure;
    int status;
    std::string err;
  } cases[] = {
      {"usage", [] { throw UsageError("bad X"); }, 2,
       "tool: bad X\nusage: tool [X]\nTry 'tool --help' for more information.\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, 1, "tool: メモリが不足しています\n"},
      {"failure", [] { throw std::runtime_error("ファイル x を作成できません"); }, 1,
       "tool: ファイル x を作成できません\n"},
      {"unknown", [] { throw 42; }, 1, "tool: 不明な例外が発生しました\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool({"x"}, [&c](const std::vector<std::string>&) -> int {
      c.failure();
      return kExitSuccess;
    });
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.out, "") << c.name;
    EXPECT_EQ(outcome.err, c.err) << c.name;
  }
}

// --help and --version answer before the body runs, unless they follow "--".
TEST(RunCommand, HelpAndVersion) {
  const Outcome help = RunTool({"x", "--help"}, Succeeds);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "usage: tool [X]\nDoes nothing.\n");
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(RunTool({"--version"}, Succeeds).out.rfind("tool ", 0), 0u);

  std::vector<std::string> seen;
  const Outcome after = RunTool({"--", "--help"}, [&seen](const std::vector<std::string>& arguments) {
    seen = arguments;
    return 3;
  });
  EXPECT_EQ(after.status, 3);
  EXPECT_EQ(seen, std::vector<std::string>({"--", "--help"}));
}

TEST(ParseIntArgument, RangesAndMessages) {
  EXPECT_EQ(ParseIntArgument("0", "N", 0, 5), 0);
  EXPECT_EQ(ParseIntArgument("5", "N", 0, 5), 5);
  EXPECT_EQ(ParseIntArgument("-5", "N", -5, 5), -5);
  const struct {
    const char* text;
    const char* message;
  } refused[] = {
      {"6", "N must be from 0 to 5, not 6"},
      {"-1", "N must be from 0 to 5, not -1"},
      {"99999999999", "N must be from 0 to 5, not 99999999999"},
      {"", "N must be an integer from 0 to 5, not ''"},
      {"3x", "N must be an integer from 0 to 5, not '3x'"},
      {"+3", "N must be an integer from 0 to 5, not '+3'"},
      {" 3", "N must be an integer from 0 to 5, not ' 3'"},
  };
  for (const auto& c : refused) {
    try {
      ParseIntArgument(c.text, "N", 0, 5);
      ADD_FAILURE() << "took '" << c.text << "'";
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace slide_rule
