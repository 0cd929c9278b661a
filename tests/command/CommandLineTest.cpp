// The conventions every command follows, on a body that fails in each way.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command/CommandLine.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

// No value options are listed here, unlike in kSizedCommand below, so no argument is taken as the
// value of the one before it.
constexpr CommandDescription kCommand = {"tool", "[X]", "Does nothing.\n"};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in this process with both streams captured. The arguments come by value because
// the program's path is put in front of them. argv points into those strings, so the vector must
// not change once the loop has filled it, and it has no null pointer at its end: the count is its
// only limit.
Outcome RunTool(std::vector<std::string> arguments, const CommandBody& body) {
  arguments.insert(arguments.begin(), "/path/to/tool");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunCommand(kCommand, static_cast<int>(argv.size()), argv.data(), body);
  std::string out = ::testing::internal::GetCapturedStdout();
  // Ending both captures here matters for the next call, since googletest allows one capture per
  // stream at a time.
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

// For cases that --help or --version should answer before any body runs.
int Succeeds(const std::vector<std::string>&) { return kExitSuccess; }

// Each way the body can fail: its status and the one line on standard error.
struct FailureRow {
  std::string name;
  // Has to throw: if it returned, the body would report success and the row's status would not
  // match.
  std::function<void()> failure;
  int status;
  std::string err;
};

class BodyFailureTest : public ::testing::TestWithParam<FailureRow> {};

// The exception leaves the body inside RunCommand, which has to turn it into a status and a
// message. The return after the call only gives the lambda its int. Standard output must stay
// empty, so that a failure never mixes with a command's results.
TEST_P(BodyFailureTest, IsReportedOnStandardError) {
  const FailureRow& row = GetParam();
  const Outcome outcome = RunTool({"x"}, [&row](const std::vector<std::string>&) -> int {
    row.failure();
    return kExitSuccess;
  });
  EXPECT_EQ(outcome.status, row.status);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, row.err);
}

// A usage error gives status 2 and adds the usage lines; the other failures give 1 and a single
// line. std::bad_alloc has a message of its own in place of what(), and the thrown 42 stands for
// exceptions that do not derive from std::exception.
INSTANTIATE_TEST_SUITE_P(
    RunCommand, BodyFailureTest,
    ::testing::Values(FailureRow{"Usage", [] { throw UsageError("bad X"); }, 2,
                                 "tool: bad X\nusage: tool [X]\nTry 'tool --help' for more information.\n"},
                      FailureRow{"OutOfMemory", [] { throw std::bad_alloc(); }, 1, "tool: メモリが不足しています\n"},
                      FailureRow{"Failure", [] { throw std::runtime_error("ファイル x を作成できません"); }, 1,
                                 "tool: ファイル x を作成できません\n"},
                      FailureRow{"UnknownException", [] { throw 42; }, 1, "tool: 不明な例外が発生しました\n"}),
    RowName());

// --help and --version answer before the body runs, unless they follow "--".
TEST(RunCommand, HelpAndVersion) {
  // The operand before --help shows that the search goes on past the first argument.
  const Outcome help = RunTool({"x", "--help"}, Succeeds);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "usage: tool [X]\nDoes nothing.\n");
  EXPECT_EQ(help.err, "");
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // version text open.
  EXPECT_EQ(RunTool({"--version"}, Succeeds).out.rfind("tool ", 0), 0u);

  std::vector<std::string> seen;
  // Status 3 is neither success nor one of the failure codes above, so getting it back proves that
  // the body ran and that its result is passed on.
  const Outcome after = RunTool({"--", "--help"}, [&seen](const std::vector<std::string>& arguments) {
    seen = arguments;
    return 3;
  });
  EXPECT_EQ(after.status, 3);
  // The body receives the "--" too and has to deal with it itself.
  EXPECT_EQ(seen, std::vector<std::string>({"--", "--help"}));
}

// Where --help and --version stand decides what they are: an option
// answered before the body, the body's argument after "--", or, where an
// option's value belongs, an option that leaves it without its value.
constexpr const char* kValueOptions[] = {"--size"};
// The last member names the options whose next argument is their value, which the search for
// --help has to step over.
constexpr CommandDescription kSizedCommand = {"tool", "[--size N] [X]", "Does nothing.\n", kValueOptions};

struct ArgumentRow {
  std::string name;
  std::vector<std::string> arguments;
  int status;  // 3: the body ran
  std::string out;
  std::string err;
};

// googletest finds this by the argument's type and prints the row's name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const ArgumentRow& row, std::ostream* out) { *out << row.name; }

class RunCommandArgumentTest : public ::testing::TestWithParam<ArgumentRow> {};

// The body always returns 3 and prints nothing, so a row with status 3 and two empty texts is one
// where RunCommand left the arguments to the body.
TEST_P(RunCommandArgumentTest, HelpVersionAndValues) {
  const ArgumentRow& row = GetParam();
  std::vector<std::string> arguments = row.arguments;
  arguments.insert(arguments.begin(), "tool");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunCommand(kSizedCommand, static_cast<int>(argv.size()), argv.data(),
                                [](const std::vector<std::string>&) { return 3; });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), row.out);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.err);
  EXPECT_EQ(status, row.status);
}

const std::string kSizedHelp = "usage: tool [--size N] [X]\nDoes nothing.\n";
const std::string kSizedUsage = "usage: tool [--size N] [X]\nTry 'tool --help' for more information.\n";

// A value is consumed before the search goes on: in "--size 3 --help" the 3 is skipped and help is
// answered, and -3 counts as a value despite its dash. In "x --size --size --help" the second
// --size stands where the value belongs, so the error comes before --help is reached.
// "--size=--help" is one argument and goes to the body whole.
INSTANTIATE_TEST_SUITE_P(
    RunCommand, RunCommandArgumentTest,
    ::testing::Values(ArgumentRow{"HelpAfterAValue", {"--size", "3", "--help"}, 0, kSizedHelp, ""},
                      ArgumentRow{"HelpAfterANegativeValue", {"--size", "-3", "--help"}, 0, kSizedHelp, ""},
                      ArgumentRow{"HelpAsAValue",
                                  {"--size", "--help", "x"},
                                  2,
                                  "",
                                  "tool: --size needs a value, not the option '--help'\n" + kSizedUsage},
                      ArgumentRow{"VersionAsAValue",
                                  {"--size", "--version"},
                                  2,
                                  "",
                                  "tool: --size needs a value, not the option '--version'\n" + kSizedUsage},
                      ArgumentRow{"HelpAfterAValuelessOption",
                                  {"x", "--size", "--size", "--help"},
                                  2,
                                  "",
                                  "tool: --size needs a value, not the option '--size'\n" + kSizedUsage},
                      ArgumentRow{
                          "NoValueAtTheEnd", {"x", "--size"}, 2, "", "tool: --size needs a value\n" + kSizedUsage},
                      ArgumentRow{"HelpAfterEquals", {"--size=--help"}, 3, "", ""},
                      ArgumentRow{"HelpAfterDoubleDash", {"--size", "3", "--", "--help"}, 3, "", ""},
                      ArgumentRow{"DoubleDashAsAValue",
                                  {"--size", "--", "--help"},
                                  2,
                                  "",
                                  "tool: --size needs a value, not the option '--'\n" + kSizedUsage}),
    RowName());

// Both ends belong to the range, and a minus sign is accepted where the range reaches below zero.
TEST(ParseIntArgument, TakesTheRangeInclusive) {
  EXPECT_EQ(ParseIntArgument("0", "N", 0, 5), 0);
  EXPECT_EQ(ParseIntArgument("5", "N", 0, 5), 5);
  EXPECT_EQ(ParseIntArgument("-5", "N", -5, 5), -5);
}

// What is refused for a range of 0 to 5, with the message that says why.
struct RefusedRow {
  std::string name;
  std::string text;
  std::string message;
};

class RefusedArgumentTest : public ::testing::TestWithParam<RefusedRow> {};

// ADD_FAILURE is reached only if the text was accepted; the message is then compared whole, so its
// wording is fixed here.
TEST_P(RefusedArgumentTest, IsAUsageErrorThatSaysWhy) {
  try {
    ParseIntArgument(GetParam().text, "N", 0, 5);
    ADD_FAILURE() << "took '" << GetParam().text << "'";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// There are two messages: an integer outside the range is shown bare, while text that is no plain
// integer is quoted and the message says "an integer". 99999999999 belongs to the first kind and
// must not wrap: cut to 32 bits it would be 1215752191. The plus sign and the leading space are
// forms that strtol would take.
INSTANTIATE_TEST_SUITE_P(
    ParseIntArgument, RefusedArgumentTest,
    ::testing::Values(RefusedRow{"AboveTheRange", "6", "N must be from 0 to 5, not 6"},
                      RefusedRow{"BelowTheRange", "-1", "N must be from 0 to 5, not -1"},
                      RefusedRow{"BeyondLong", "99999999999", "N must be from 0 to 5, not 99999999999"},
                      RefusedRow{"Empty", "", "N must be an integer from 0 to 5, not ''"},
                      RefusedRow{"TrailingLetter", "3x", "N must be an integer from 0 to 5, not '3x'"},
                      RefusedRow{"PlusSign", "+3", "N must be an integer from 0 to 5, not '+3'"},
                      RefusedRow{"LeadingSpace", " 3", "N must be an integer from 0 to 5, not ' 3'"}),
    RowName());

// The one number form of every command line: decimal digits and a point.
struct DecimalRow {
  std::string name;
  std::string text;
  // Empty when the text is refused, which keeps a refusal apart from a zero that was read.
  std::optional<double> value;
};

class DecimalTest : public ::testing::TestWithParam<DecimalRow> {};

// The comparison is exact, which works because the expected values, such as 7.25 and 12.5, have
// exact binary forms.
TEST_P(DecimalTest, ReadsDigitsAndOnePointOnly) { EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value); }

// Digits may be missing on one side of the point but not on both. Signs, spaces, exponents,
// hexadecimal, inf and nan are all things strtod accepts, so these rows would catch a parser that
// simply handed the text over.
INSTANTIATE_TEST_SUITE_P(
    ParseDecimal, DecimalTest,
    ::testing::Values(DecimalRow{"Whole", "7", 7}, DecimalRow{"Decimal", "7.25", 7.25},
                      DecimalRow{"LeadingPoint", ".5", 0.5}, DecimalRow{"TrailingPoint", "7.", 7},
                      DecimalRow{"LeadingZeros", "0012.50", 12.5}, DecimalRow{"Zero", "0", 0},
                      DecimalRow{"Empty", "", std::nullopt}, DecimalRow{"BarePoint", ".", std::nullopt},
                      DecimalRow{"TwoPoints", "1.2.3", std::nullopt}, DecimalRow{"Comma", "7,5", std::nullopt},
                      DecimalRow{"Exponent", "1e18", std::nullopt}, DecimalRow{"Hexadecimal", "0x10", std::nullopt},
                      DecimalRow{"HexadecimalFloat", "0x1p4", std::nullopt}, DecimalRow{"Minus", "-1", std::nullopt},
                      DecimalRow{"Plus", "+1", std::nullopt}, DecimalRow{"Space", " 1", std::nullopt},
                      DecimalRow{"Infinity", "inf", std::nullopt}, DecimalRow{"NotANumber", "nan", std::nullopt}),
    RowName());

// 1000.5 is a well-formed decimal, so only the range can refuse it. The message carries the
// option, the text as typed and both limits.
TEST(MillimetresTest, OutsideTheRangeNamesIt) {
  EXPECT_EQ(ParseMillimetres("2.5", "--margin", 0, 1000), 2.5);
  try {
    ParseMillimetres("1000.5", "--margin", 0, 1000);
    ADD_FAILURE() << "took 1000.5";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "--margin '1000.5': give millimetres from 0 to 1000, such as 7.5");
  }
}

// The second argument is the number of decimals, kept even when they are zero: 297 becomes 297.0,
// and 0.04 rounds to 0.0.
TEST(FormatDecimalTest, WritesAPointWhateverTheLocale) {
  EXPECT_EQ(FormatDecimal(297, 1), "297.0");
  EXPECT_EQ(FormatDecimal(0.04, 1), "0.0");
  EXPECT_EQ(FormatDecimal(192.34, 1), "192.3");
}

}  // namespace
}  // namespace slide_rule
