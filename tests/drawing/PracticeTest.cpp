// Practice: what is typed, parsed; the judgement within one read-out step of
// what the rule shows; the problems posed; the score.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "drawing/Practice.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

using K = ProblemKind;

// A row whose value is nullopt is one ParseAnswer must refuse. With asHours set, the expected
// value is in minutes, so "1:15" stands as 75.
struct Typed {
  const char* name;
  const char* text;
  bool asHours;
  std::optional<Extended> value;
};

class ParseAnswerTest : public ::testing::TestWithParam<Typed> {};

TEST_P(ParseAnswerTest, ReadsWhatIsTyped) {
  const Typed& row = GetParam();
  const std::optional<Extended> parsed = ParseAnswer(row.text, row.asHours);
  // This assertion ends the row on a mismatch, so the parsed value is read below only when both
  // sides hold one. Rows that expect a refusal are finished here.
  ASSERT_EQ(parsed.has_value(), row.value.has_value()) << row.text;
  if (row.value) {
    EXPECT_NEAR(static_cast<double>(*parsed), static_cast<double>(*row.value), 1e-12);
  }
}

// With asHours set, a number without a colon is taken as minutes, while a colon needs an hour
// before it and two minute digits below 60 after it; without asHours a colon is refused. The last
// row ends in the first two bytes of a three-byte UTF-8 character, so the parser has to cope with
// a text that stops inside a full-width digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseAnswerTest,
    ::testing::Values(Typed{"Whole", "14", false, 14}, Typed{"Decimal", "14.05", false, 14.05L},
                      Typed{"LeadingPoint", ".5", false, 0.5L}, Typed{"TrailingPoint", "14.", false, 14},
                      Typed{"FullWidth", "１４．５", false, 14.5L}, Typed{"Spaces", " 　14 ", false, 14},
                      Typed{"HoursAndMinutes", "1:15", true, 75}, Typed{"FullWidthColon", "１２：００", true, 720},
                      Typed{"MinutesAlone", "75", true, 75}, Typed{"ZeroHours", "0:50", true, 50},
                      Typed{"OneMinuteDigit", "1:5", true, std::nullopt},
                      Typed{"SixtyMinutes", "1:60", true, std::nullopt}, Typed{"NoHours", ":15", true, std::nullopt},
                      Typed{"ColonWhereNoTime", "1:15", false, std::nullopt},
                      Typed{"TwoPoints", "1.2.3", false, std::nullopt}, Typed{"PointAlone", ".", false, std::nullopt},
                      Typed{"Negative", "-3", false, std::nullopt}, Typed{"Empty", "", false, std::nullopt},
                      Typed{"Letters", "14km", false, std::nullopt},
                      Typed{"CutFullWidthDigit", "1\xEF\xBC", false, std::nullopt}),
    RowName());

// Judging: offsets from what the rule shows, in read-out steps.
struct Offset {
  const char* name;
  // Counted in read-out steps rather than in units of the answer, so one table serves each problem
  // and width although their steps differ.
  Extended steps;
  bool accepted;
};

struct JudgeCase {
  std::string name;
  Problem problem;
  int width;
  Offset offset;
};

// The limit itself counts as right: one whole step either way is accepted. The rows at 0.999 and
// 1.001 stand a thousandth of a step on either side of it, so a tolerance that is slightly too
// narrow or too wide fails.
constexpr Offset kOffsets[] = {
    {"Exact", 0, true},
    {"HalfAStepUp", 0.5L, true},
    {"OneStepUp", 1, true},
    {"OneStepDown", -1, true},
    {"JustInsideUp", 0.999L, true},
    {"JustOutsideUp", 1.001L, false},
    {"JustOutsideDown", -1.001L, false},
    {"TwoStepsDown", -2, false},
};

// Known values stand in the order the kind expects: distance then fuel for the economy (420 / 30 =
// 14), distance then speed for the time, distance then economy for the fuel (510 / 17 = 30).
constexpr std::pair<const char*, Problem> kJudgedProblems[] = {
    {"Economy", {K::kEconomy, {420, 30}}},
    {"TimeInHours", {K::kTime, {250, 90}}},
    {"Miles", {K::kKmToMiles, {12}}},
    {"Fuel", {K::kFuel, {510, 17}}},
};

// Crosses 4 problems, 3 widths and 8 offsets into 96 cases. Each name joins all three parts, as in
// "EconomyWidth800_OneStepUp", because GoogleTest needs the names within a suite to be unique.
std::vector<JudgeCase> JudgeCases() {
  std::vector<JudgeCase> cases;
  for (const auto& [problemName, problem] : kJudgedProblems) {
    for (const int width : {800, 1920, 3840}) {
      for (const Offset& offset : kOffsets) {
        cases.push_back(
            {std::string(problemName) + "Width" + std::to_string(width) + "_" + offset.name, problem, width, offset});
      }
    }
  }
  return cases;
}

class JudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, AcceptsExactlyWithinOneStepOfWhatTheRuleShows) {
  const JudgeCase& row = GetParam();
  const Solution solution = Solve(row.problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  const AssembledRule rule(row.width);
  const ShownAnswer shown = ShownAt(solution, rule);
  ASSERT_TRUE(shown.onScale);
  // The offset starts from what the rule shows at this width, not from the true answer. The two
  // can differ by pixel rounding, and an offset from the true answer would then miss the boundary
  // being tested.
  const Judgement judgement = Judge(solution, rule, shown.value + row.offset.steps * shown.step);
  EXPECT_EQ(judgement.accepted, row.offset.accepted)
      << "rule shows " << shown.text << " to " << static_cast<double>(shown.step);
  EXPECT_EQ(judgement.rule.text, shown.text);
  // The message gives what the rule shows, and when refused, the right setting.
  EXPECT_NE(judgement.message.find(shown.text), std::string::npos) << judgement.message;
  // A refusal also has to quote the first step, which says what to set. Indexing steps is sound
  // here because the solution was asserted to be solved.
  if (!judgement.accepted) {
    EXPECT_NE(judgement.message.find(solution.steps[0]), std::string::npos) << judgement.message;
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, JudgeTest, ::testing::ValuesIn(JudgeCases()), RowName());

// What the read-out writes, typed back, is right at every width.
TEST(JudgeTyped, TheReadOutsTextTypedBackIsAccepted) {
  for (const auto& [name, problem] : kJudgedProblems) {
    const Solution solution = Solve(problem);
    const bool asHours = InfoOf(problem.kind).answerAsHours;
    for (const int width : {800, 1920, 3840}) {
      const AssembledRule rule(width);
      const ShownAnswer shown = ShownAt(solution, rule);
      // The text may carry fewer digits than shown.value, so the test asks for acceptance within a
      // step, not for equality.
      const std::optional<Extended> typed = ParseAnswer(shown.text, asHours);
      ASSERT_TRUE(typed) << name << ": " << shown.text;
      EXPECT_TRUE(Judge(solution, rule, *typed).accepted) << name << " at " << width << ": " << shown.text;
    }
  }
}

// A distance of 0 is refused as not positive. The typed 0 equals 0 / 30, yet it must not count as
// right, and the message is the solver's reason alone.
TEST(JudgeTyped, TheTrueAnswerOfARefusedProblemIsNotJudgedRight) {
  const Solution refused = Solve({K::kEconomy, {0, 30}});
  const Judgement judgement = Judge(refused, AssembledRule(1920), 0);
  EXPECT_FALSE(judgement.accepted);
  EXPECT_EQ(judgement.message, refused.reason);
}

// Posed problems over many seeds: the rule solves each with every mark on
// its scale and in the window, and shows its answer at every width. (What it
// shows is judged against itself: at a pixel width the setting and the
// reading each stand to a pixel, so a reading may lie a little more than a
// read-out step from the true answer.)
TEST(PoseProblemTest, EveryPosedProblemIsSolvedOnTheRule) {
  // A rule depends only on its width, so the three are built once and shared by all kinds and
  // seeds.
  const AssembledRule rules[] = {AssembledRule(800), AssembledRule(1920), AssembledRule(3840)};
  for (const ProblemKindInfo& info : ProblemKinds()) {
    // Collects the distinct first values over 300 seeds. A poser that ignored its engine would
    // leave just one here, and the check after the loop wants at least six.
    std::set<Extended> firstValues;
    for (unsigned seed = 1; seed <= 300; ++seed) {
      // A fresh engine for each seed lets a failure be repeated from the seed in its message,
      // without running the seeds before it.
      PracticeEngine engine(seed);
      const Problem problem = PoseProblem(info.kind, engine);
      ASSERT_EQ(problem.kind, info.kind);
      firstValues.insert(problem.known[0]);
      const Solution solution = Solve(problem);
      ASSERT_TRUE(solution.Solved()) << info.name << " seed " << seed << ": " << solution.reason;
      EXPECT_EQ(FaultOf(solution.setting), SettingFault::kNone);
      for (const AssembledRule& rule : rules) {
        const ShownAnswer shown = ShownAt(solution, rule);
        ASSERT_TRUE(shown.onScale) << info.name << " seed " << seed;
        EXPECT_GT(shown.step, 0);
      }
    }
    // The engine decides: different seeds pose different problems.
    EXPECT_GT(firstValues.size(), 5U) << info.name;
  }
}

// Where two drawn values combine, the answer is still one a driver meets:
// no 150 km on 57 L.
TEST(PoseProblemTest, AnswersAreOnesADriverMeets) {
  struct Range {
    K kind;
    Extended low, high;
  };
  // These are the kinds with two known values; the conversions take one, so nothing combines
  // there. Both bounds are inclusive, and the time is in minutes, up to 20 hours.
  const Range ranges[] = {{K::kEconomy, 6, 25}, {K::kDistance, 50, 1500}, {K::kFuel, 2, 120}, {K::kTime, 10, 20 * 60}};
  for (const Range& range : ranges) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
      PracticeEngine engine(seed);
      const Extended answer = TrueAnswer(PoseProblem(range.kind, engine));
      EXPECT_GE(answer, range.low) << InfoOf(range.kind).name << " seed " << seed;
      EXPECT_LE(answer, range.high) << InfoOf(range.kind).name << " seed " << seed;
    }
  }
}

// This overload draws the kind from the engine as well as the values. Equal seeds must give
// identical draws, so the known values are compared without a tolerance.
TEST(PoseProblemTest, TheSameSeedPosesTheSameRound) {
  PracticeEngine a(42);
  PracticeEngine b(42);
  for (int i = 0; i < 20; ++i) {
    const Problem p = PoseProblem(a);
    const Problem q = PoseProblem(b);
    EXPECT_EQ(p.kind, q.kind);
    EXPECT_EQ(p.known, q.known);
  }
}

TEST(PoseProblemTest, ARoundPosesEveryKind) {
  PracticeEngine engine(7);
  std::set<K> kinds;
  // The fixed seed keeps the draws the same from run to run; 400 of them leave ample room for each
  // kind to turn up.
  for (int i = 0; i < 400; ++i) kinds.insert(PoseProblem(engine).kind);
  EXPECT_EQ(kinds.size(), ProblemKinds().size());
}

TEST(PracticeScoreTest, CountsTriesAndRightAnswers) {
  const Solution solution = Solve({K::kEconomy, {350, 25}});
  const AssembledRule rule(1920);
  const ShownAnswer shown = ShownAt(solution, rule);
  PracticeScore score;
  score.Record(Judge(solution, rule, shown.value));
  // Three steps off is refused, while the exact value and the one a single step below are
  // accepted, hence 2 right out of 3 tries.
  score.Record(Judge(solution, rule, shown.value + 3 * shown.step));
  score.Record(Judge(solution, rule, shown.value - shown.step));
  EXPECT_EQ(score.Tries(), 3);
  EXPECT_EQ(score.Right(), 2);
  EXPECT_NE(score.Text().find("2 / 3"), std::string::npos) << score.Text();
}

}  // namespace
}  // namespace slide_rule
