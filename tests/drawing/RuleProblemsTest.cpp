// The solver against the guide's method: for each kind of problem, the
// setting it picks (which index, which decade of each value), the steps it
// writes, what the rule then shows at three widths against the true answer,
// and the problems it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/RuleProblems.h"
#include "drawing/WorkedExamples.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

using enum RuleScale;
using K = ProblemKind;
constexpr IndexChoice kLeft = IndexChoice::kLeft;
constexpr IndexChoice kRight = IndexChoice::kRight;
constexpr int kWidths[] = {800, 1920, 3840};

::testing::AssertionResult SameSetting(const RuleSetting& got, const RuleSetting& want) {
  const auto same = [](ScaleMark a, ScaleMark b) {
    return a.scale == b.scale && std::fabs(a.value - b.value) <= 1e-9L * b.value;
  };
  const auto text = [](const RuleSetting& s) {
    const auto mark = [](ScaleMark m) {
      return std::to_string(static_cast<int>(m.scale)) + ":" + std::to_string(static_cast<double>(m.value));
    };
    return mark(s.slide) + " over " + mark(s.body) + ", read at " + mark(s.readAt) + " on " +
           std::to_string(static_cast<int>(s.answerScale)) + " times " +
           std::to_string(static_cast<double>(s.unitsPerValue));
  };
  if (same(got.slide, want.slide) && same(got.body, want.body) && same(got.readAt, want.readAt) &&
      got.answerScale == want.answerScale && std::fabs(got.unitsPerValue / want.unitsPerValue - 1) < 1e-9L) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << text(got) << "; want " << text(want);
}

// What the rule shows under the solution at a width lies within one
// read-out step of the true answer.
void ExpectShownWithinAStep(const Solution& solution) {
  for (const int width : kWidths) {
    const AssembledRule rule(width);
    const ShownAnswer shown = ShownAt(solution, rule);
    ASSERT_TRUE(shown.onScale) << "width " << width;
    EXPECT_GT(shown.step, 0);
    EXPECT_LE(std::fabs(static_cast<double>(shown.value - solution.trueAnswer)), static_cast<double>(shown.step))
        << "width " << width << ": shows " << shown.text << " (" << static_cast<double>(shown.value)
        << ") to a step of " << static_cast<double>(shown.step) << ", true "
        << static_cast<double>(solution.trueAnswer);
  }
}

// The guide's worked examples, as problems: solving one makes the guide's setting.
struct GuideProblem {
  const char* name;  // the worked example's
  Problem problem;
};

constexpr GuideProblem kGuideProblems[] = {
    {"EconomyLeftIndex", {K::kEconomy, {350, 25}}},   {"EconomyRightIndex", {K::kEconomy, {720, 45}}},
    {"TimeFor100km", {K::kTime, {100, 80}}},          {"TimeForDistance", {K::kTime, {300, 80}}},
    {"TimeShorterThanSpeed", {K::kTime, {100, 120}}}, {"TimeOverTenHours", {K::kTime, {600, 50}}},
    {"MinutesToHours", {K::kMinutesToHours, {135}}},  {"KmToMiles", {K::kKmToMiles, {90}}},
    {"KmhToKnots", {K::kKmhToKnots, {80}}},           {"LitresToGallons", {K::kLitresToGallons, {50}}},
};

class GuideProblemTest : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(GuideProblemTest, SolvesWithTheWorkedExamplesSetting) {
  const WorkedExample& example = GetParam();
  const auto row = std::find_if(std::begin(kGuideProblems), std::end(kGuideProblems),
                                [&](const GuideProblem& p) { return p.name == example.name; });
  ASSERT_NE(row, std::end(kGuideProblems)) << "no problem stated for the worked example";
  const Solution solution = Solve(row->problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  EXPECT_TRUE(SameSetting(solution.setting, example));
  EXPECT_NEAR(static_cast<double>(solution.position), static_cast<double>(SettingOf(example)), 1e-9);
  EXPECT_NEAR(static_cast<double>(solution.trueAnswer), static_cast<double>(example.trueAnswer),
              1e-12 * static_cast<double>(example.trueAnswer));
  ExpectShownWithinAStep(solution);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideProblemTest, ::testing::ValuesIn(WorkedExamples()), RowName());

// Problems of every kind, with the setting the guide's method gives worked
// out by hand, and what the steps must say.
struct SolveCase {
  const char* name;
  Problem problem;
  RuleSetting setting;
  IndexChoice index;
  std::vector<std::string_view> says;  // each in one of the steps
};

const SolveCase kSolveCases[] = {
    // Economy: row A 350 over 25 reads at the left index; 720 over 45 off it, at the right.
    {"EconomyLeftIndex",
     {K::kEconomy, {350, 25}},
     {{kDistance, 3500}, {kBody, 250}, {kBody, 60}, kEconomy, 0.1L},
     kLeft,
     {"(A) 350", "給油量 25", "左の赤い三角", "そのまま"}},
    {"EconomyRightIndex",
     {K::kEconomy, {720, 45}},
     {{kDistance, 720}, {kBody, 450}, {kBody, 600}, kEconomy, 0.1L},
     kRight,
     {"(B) 720", "右の赤い三角", "左の赤い三角 (60) では答えが目盛りの端の外"}},
    // 7.5 km/L: the reading 75 at the right index is a tenth of it.
    {"EconomyBelowTen",
     {K::kEconomy, {300, 40}},
     {{kDistance, 3000}, {kBody, 400}, {kBody, 600}, kEconomy, 0.01L},
     kRight,
     {"(A) 300", "10 分の 1"}},
    {"EconomyNearLeftEndOfTravel",
     {K::kEconomy, {590, 6}},
     {{kDistance, 5900}, {kBody, 60}, {kBody, 60}, kEconomy, 0.1L},
     kLeft,
     {"給油量 6"}},
    {"EconomyNearRightEndOfTravel",
     {K::kEconomy, {610, 60}},
     {{kDistance, 610}, {kBody, 600}, {kBody, 600}, kEconomy, 0.1L},
     kRight,
     {"(B) 610", "給油量 60"}},
    // The answer 10 stands on the economy scale's left end, under the left
    // index: row A 600 over 60, the slide flush.
    {"EconomyAnswerOnTheIndex",
     {K::kEconomy, {600, 60}},
     {{kDistance, 6000}, {kBody, 600}, {kBody, 60}, kEconomy, 0.1L},
     kLeft,
     {"(A) 600", "給油量 60 "}},
    {"EconomyFuelOneDecadeUp",
     {K::kEconomy, {4200, 300}},
     {{kDistance, 4200}, {kBody, 300}, {kBody, 60}, kEconomy, 0.1L},
     kLeft,
     {"(B) 4200", "給油量 30 (300 と読む)"}},
    {"EconomyBothOneDecadeDown",
     {K::kEconomy, {42, 3}},
     {{kDistance, 4200}, {kBody, 300}, {kBody, 60}, kEconomy, 0.1L},
     kLeft,
     {"(A) 420 (42 と読む)", "給油量 30 (3 と読む)", "40 km ÷ 3 ㍑"}},

    // Distance: the economy under an index, the distance over the fuel.
    {"DistanceLeftIndex",
     {K::kDistance, {14, 25}},
     {{kEconomy, 140}, {kBody, 60}, {kBody, 250}, kDistance, 0.1L},
     kLeft,
     {"燃費目盛りの 14 を左の赤い三角", "給油量 25 の上", "(A) を読む"}},
    {"DistanceRightIndex",
     {K::kDistance, {16, 45}},
     {{kEconomy, 160}, {kBody, 600}, {kBody, 450}, kDistance, 1},
     kRight,
     {"右の赤い三角", "(B) を読む"}},
    {"DistanceFuelDecadeUp",
     {K::kDistance, {8, 120}},
     {{kEconomy, 800}, {kBody, 600}, {kBody, 120}, kDistance, 1},
     kRight,
     {"給油量 12 (120 と読む)"}},
    {"DistanceFuelDecadeDown",
     {K::kDistance, {25, 4}},
     {{kEconomy, 250}, {kBody, 600}, {kBody, 400}, kDistance, 0.1L},
     kRight,
     {"給油量 40 (4 と読む)", "(A) を読む", "そのまま"}},
    {"DistanceNearLeftEndOfTravel",
     {K::kDistance, {95, 6}},
     {{kEconomy, 950}, {kBody, 60}, {kBody, 60}, kDistance, 0.1L},
     kLeft,
     {}},
    {"DistanceNearRightEndOfTravel",
     {K::kDistance, {10.5L, 60}},
     {{kEconomy, 105}, {kBody, 600}, {kBody, 600}, kDistance, 1},
     kRight,
     {"燃費目盛りの 10.5"}},

    // Fuel: the economy under an index, the fuel under the distance.
    {"FuelLeftIndex",
     {K::kFuel, {420, 14}},
     {{kEconomy, 140}, {kBody, 60}, {kDistance, 4200}, kBody, 0.1L},
     kLeft,
     {"(A) 420 の下の本体の給油量"}},
    {"FuelRightIndex",
     {K::kFuel, {720, 16}},
     {{kEconomy, 160}, {kBody, 600}, {kDistance, 720}, kBody, 0.1L},
     kRight,
     {"(B) 720"}},
    {"FuelOneDecadeUp",
     {K::kFuel, {3500, 14}},
     {{kEconomy, 140}, {kBody, 60}, {kDistance, 3500}, kBody, 1},
     kLeft,
     {"10 倍"}},
    {"FuelOneDecadeDown",
     {K::kFuel, {35, 14}},
     {{kEconomy, 140}, {kBody, 60}, {kDistance, 3500}, kBody, 0.01L},
     kLeft,
     {"(A) 350 (35 と読む)", "10 分の 1"}},
    {"FuelNearLeftEndOfTravel",
     {K::kFuel, {590, 98}},
     {{kEconomy, 980}, {kBody, 60}, {kDistance, 5900}, kBody, 0.1L},
     kLeft,
     {}},
    {"FuelNearRightEndOfTravel",
     {K::kFuel, {610, 10.2L}},
     {{kEconomy, 102}, {kBody, 600}, {kDistance, 610}, kBody, 0.1L},
     kRight,
     {}},

    // Time: the speed on row A over the distance, the time under an end of the slide.
    {"TimeLeftIndex",
     {K::kTime, {300, 80}},
     {{kDistance, 800}, {kBody, 300}, {kDistance, 600}, kBody, 1},
     kLeft,
     {"(A) 80 を本体の 300", "青い行"}},
    {"TimeMarkedDistance",
     {K::kTime, {150, 100}},
     {{kDistance, 1000}, {kBody, 150}, {kDistance, 600}, kBody, 1},
     kLeft,
     {"(150km)"}},
    {"TimeShorterThanSpeed",
     {K::kTime, {100, 120}},
     {{kDistance, 1200}, {kBody, 100}, {kDistance, 6000}, kBody, 0.1L},
     kRight,
     {"茶色の行で分", "読んだ分がそのまま答え"}},
    {"TimeOverTenHours",
     {K::kTime, {600, 50}},
     {{kDistance, 5000}, {kBody, 600}, {kDistance, 600}, kBody, 10},
     kLeft,
     {"500 (50 と読む)", "10 倍"}},
    {"TimeDistanceDecadeUp",
     {K::kTime, {1200, 100}},
     {{kDistance, 1000}, {kBody, 120}, {kDistance, 600}, kBody, 10},
     kLeft,
     {"本体の 120 (1200 と読む)", "10 倍"}},
    {"TimeBothOneDecadeDown",
     {K::kTime, {25, 50}},
     {{kDistance, 5000}, {kBody, 250}, {kDistance, 6000}, kBody, 0.1L},
     kRight,
     {"250 (25 と読む)"}},
    {"TimeNearRightEndOfTravel",
     {K::kTime, {590, 60}},
     {{kDistance, 600}, {kBody, 590}, {kDistance, 600}, kBody, 1},
     kLeft,
     {}},
    {"TimeNearLeftEndOfTravel",
     {K::kTime, {61, 590}},
     {{kDistance, 5900}, {kBody, 61}, {kDistance, 6000}, kBody, 0.1L},
     kRight,
     {}},

    // Minutes to hours: row A's 100 over 1:00, or over 10:00 when the minutes run off row A.
    {"MinutesToHours",
     {K::kMinutesToHours, {135}},
     {{kDistance, 1000}, {kBody, 60}, {kBody, 135}, kDistance, 0.001L},
     kLeft,
     {"本体の 1:00 (60)", "100 分の 1"}},
    {"MinutesUnderAnHour",
     {K::kMinutesToHours, {45}},
     {{kDistance, 1000}, {kBody, 600}, {kBody, 450}, kDistance, 0.001L},
     kRight,
     {"本体の 10:00 (600)", "450 (45 と読む)"}},
    {"MinutesOverTenHours",
     {K::kMinutesToHours, {720}},
     {{kDistance, 1000}, {kBody, 60}, {kBody, 72}, kDistance, 0.01L},
     kLeft,
     {"72 (720 と読む)"}},
    {"MinutesExactlyAnHour",
     {K::kMinutesToHours, {60}},
     {{kDistance, 1000}, {kBody, 60}, {kBody, 60}, kDistance, 0.001L},
     kLeft,
     {}},

    // Conversions: the quantity under the right index, or the left when the answer runs off.
    {"KmToMiles",
     {K::kKmToMiles, {90}},
     {{kEconomy, 900}, {kBody, 600}, {kBody, kMileMark}, kEconomy, 0.1L},
     kRight,
     {"燃費目盛りの 90 を右の赤い三角", "(mile)"}},
    {"KmToMilesLeftIndex",
     {K::kKmToMiles, {12}},
     {{kEconomy, 120}, {kBody, 60}, {kBody, kMileMark}, kEconomy, 0.01L},
     kLeft,
     {"右の赤い三角 (km/㍑) では答えが目盛りの端の外", "10 分の 1"}},
    {"KmToMilesDecadeUp",
     {K::kKmToMiles, {1000}},
     {{kEconomy, 1000}, {kBody, 600}, {kBody, kMileMark}, kEconomy, 1},
     kRight,
     {"100 (1000 と読む)", "10 倍"}},
    {"KmhToKnotsLeftIndex",
     {K::kKmhToKnots, {150}},
     {{kEconomy, 150}, {kBody, 60}, {kBody, kKnotMark}, kEconomy, 0.1L},
     kLeft,
     {"(knot)"}},
    {"LitresToGallonsDecadeDown",
     {K::kLitresToGallons, {5}},
     {{kEconomy, 500}, {kBody, 600}, {kBody, kGallonMark}, kEconomy, 0.01L},
     kRight,
     {"50 (5 と読む)", "(gallon)"}},
};

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, PicksTheGuidesSetting) {
  const SolveCase& row = GetParam();
  const Solution solution = Solve(row.problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  EXPECT_TRUE(SameSetting(solution.setting, row.setting));
  EXPECT_EQ(solution.index, row.index);
  EXPECT_EQ(FaultOf(solution.setting), SettingFault::kNone);
  EXPECT_NEAR(static_cast<double>(solution.position), static_cast<double>(SettingOf(row.setting)), 1e-9);
  EXPECT_LE(std::fabs(solution.position), kSlideTravel);
  // Exact geometry gives the true answer: the power of ten is the right one.
  EXPECT_NEAR(static_cast<double>(RuleAnswer(solution.setting) / solution.trueAnswer), 1, 1e-12);
}

TEST_P(SolveTest, TheRuleShowsTheTrueAnswerWithinAStepAtEachWidth) {
  const Solution solution = Solve(GetParam().problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  ExpectShownWithinAStep(solution);
}

TEST_P(SolveTest, StepsSayWhatToSetWhereToReadTheIndexAndThePoint) {
  const SolveCase& row = GetParam();
  const Solution solution = Solve(row.problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  ASSERT_EQ(solution.steps.size(), 4U);
  for (const std::string& step : solution.steps) EXPECT_FALSE(step.empty());
  EXPECT_EQ(solution.steps[2], solution.whyIndex);
  EXPECT_NE(solution.steps[3].find("小数点"), std::string::npos) << solution.steps[3];
  for (const std::string_view said : row.says) {
    const bool found = std::any_of(solution.steps.begin(), solution.steps.end(),
                                   [&](const std::string& step) { return step.find(said) != std::string::npos; });
    std::string all;
    for (const std::string& step : solution.steps) all += "\n  " + step;
    EXPECT_TRUE(found) << "no step says \"" << said << "\":" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolveTest, ::testing::ValuesIn(kSolveCases), RowName());

// Travel: some rows stand within a twentieth of a decade of its ends, as
// their names say; the table must keep reaching them.
TEST(SolveTravel, TheTableReachesBothEndsOfTheTravel) {
  Extended least = 0;
  Extended most = 0;
  for (const SolveCase& row : kSolveCases) {
    const Solution solution = Solve(row.problem);
    least = std::min(least, solution.position);
    most = std::max(most, solution.position);
  }
  EXPECT_LT(least, -0.95L * kSlideTravel);
  EXPECT_GT(most, 0.95L * kSlideTravel);
}

// Every kind has a name, known values and an answer with their texts.
TEST(ProblemKindsTest, EachKindIsListedInOrderWithItsQuantitiesNamed) {
  ASSERT_EQ(ProblemKinds().size(), static_cast<std::size_t>(K::kLitresToGallons) + 1);
  for (const ProblemKindInfo& info : ProblemKinds()) {
    EXPECT_EQ(&InfoOf(info.kind), &info);
    EXPECT_FALSE(info.name.empty());
    EXPECT_FALSE(info.known.empty());
    EXPECT_LE(info.known.size(), 2U);
    for (const Quantity quantity : info.known) {
      EXPECT_FALSE(TextOf(quantity).name.empty());
      EXPECT_FALSE(TextOf(quantity).unit.empty());
    }
    EXPECT_FALSE(TextOf(info.answer).unit.empty());
  }
}

struct RefusalCase {
  const char* name;
  Problem problem;
  Refusal refusal;
  std::string_view says;  // in the reason
};

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

const RefusalCase kRefusalCases[] = {
    {"ZeroDistance", {K::kEconomy, {0, 30}}, Refusal::kNotAPositiveNumber, "距離"},
    {"NegativeFuel", {K::kEconomy, {300, -30}}, Refusal::kNotAPositiveNumber, "給油量"},
    {"SpeedNotANumber", {K::kTime, {100, kNaN}}, Refusal::kNotAPositiveNumber, "速さ"},
    {"InfiniteDistance", {K::kTime, {kInfinity, 80}}, Refusal::kNotAPositiveNumber, "距離"},
    {"ZeroEconomy", {K::kFuel, {300, 0}}, Refusal::kNotAPositiveNumber, "燃費"},
    {"DistanceFiveDecadesOff", {K::kKmToMiles, {1e8L}}, Refusal::kTooManyDecades, "5 桁"},
    {"MinutesFourDecadesOff", {K::kMinutesToHours, {0.01L}}, Refusal::kTooManyDecades, "4 桁"},
    // Each value within three decades, the answer seven beyond its scale.
    {"AnswerFarOffItsScale", {K::kEconomy, {6e6L, 0.006L}}, Refusal::kTooManyDecades, "燃費"},
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithItsReason) {
  const RefusalCase& row = GetParam();
  const Solution solution = Solve(row.problem);
  EXPECT_FALSE(solution.Solved());
  EXPECT_EQ(solution.refusal, row.refusal);
  EXPECT_NE(solution.reason.find(row.says), std::string::npos) << solution.reason;
  EXPECT_TRUE(solution.steps.empty());
  EXPECT_FALSE(ShownAt(solution, AssembledRule(1920)).onScale);
}

INSTANTIATE_TEST_SUITE_P(Impossible, RefusalTest, ::testing::ValuesIn(kRefusalCases), RowName());

// Three decades off is still a driver's estimate; the answer too.
TEST(RefusalTest, ThreeDecadesOffIsStillSolved) {
  for (const Problem& problem :
       {Problem{K::kMinutesToHours, {0.06L}}, Problem{K::kFuel, {6e6L, 100}}, Problem{K::kEconomy, {60, 0.006L}}}) {
    const Solution solution = Solve(problem);
    EXPECT_TRUE(solution.Solved()) << solution.reason;
  }
}

struct FaultCase {
  const char* name;
  RuleSetting setting;
  SettingFault fault;
};

const FaultCase kFaultCases[] = {
    {"Readable", {{kDistance, 3500}, {kBody, 250}, {kBody, 60}, kEconomy, 1}, SettingFault::kNone},
    // 720 over 45: at the left index the economy would be 16, left of its 100.
    {"EconomyOffItsLeftEnd", {{kDistance, 720}, {kBody, 450}, {kBody, 60}, kEconomy, 1}, SettingFault::kAnswerOffScale},
    // 120 over (100km): the slide's left end stands left of the window.
    {"SlideEndLeftOfTheWindow",
     {{kDistance, 1200}, {kBody, 100}, {kDistance, 600}, kBody, 1},
     SettingFault::kMarkOutsideWindow},
    {"SetValueOffItsScale",
     {{kEconomy, 50}, {kBody, 600}, {kBody, kMileMark}, kEconomy, 1},
     SettingFault::kMarkOffScale},
    {"ReadMarkOffItsScale", {{kEconomy, 500}, {kBody, 600}, {kBody, 700}, kEconomy, 1}, SettingFault::kMarkOffScale},
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, NamesWhyTheSettingCannotBeRead) { EXPECT_EQ(FaultOf(GetParam().setting), GetParam().fault); }

INSTANTIATE_TEST_SUITE_P(Settings, FaultTest, ::testing::ValuesIn(kFaultCases), RowName());

}  // namespace
}  // namespace slide_rule
