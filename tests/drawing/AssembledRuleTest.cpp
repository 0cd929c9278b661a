// The assembled rule's geometry without pixels and with them: the worked
// examples against arithmetic, the slide's travel and its steps by the body
// scale's ticks, and what a person reads under a column.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/AssembledRule.h"
#include "drawing/WorkedExamples.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

class WorkedExampleTest : public ::testing::TestWithParam<WorkedExample> {};

// The guide states what the rule shows, and the rule shows the true answer,
// each within a tenth of the interval between the ticks around it.
TEST_P(WorkedExampleTest, AnswerIsTrueWithinATenthOfTheLocalDivision) {
  const WorkedExample& example = GetParam();
  const Extended tolerance = TenthOfDivisionAt(example);
  ASSERT_GT(tolerance, 0) << "the answer lies off its scale";
  EXPECT_NEAR(static_cast<double>(example.answer), static_cast<double>(example.trueAnswer),
              static_cast<double>(tolerance));
  EXPECT_NEAR(static_cast<double>(RuleAnswer(example)), static_cast<double>(example.trueAnswer),
              static_cast<double>(tolerance));
}

// Every mark the example uses shows: the setting lies within the slide's
// travel, the slide's marks stand in the window, and so does the reading
// when it is taken on the slide.
TEST_P(WorkedExampleTest, SettingAndReadingShowInTheWindow) {
  const WorkedExample& example = GetParam();
  const Extended position = SettingOf(example);
  EXPECT_LE(std::fabs(position), kSlideTravel);
  const auto inWindow = [&](ScaleMark mark) {
    const Extended x = SheetXOf(mark, position);
    return x > kWindow.left && x < kWindow.right;
  };
  EXPECT_TRUE(inWindow(example.slide));
  EXPECT_NEAR(static_cast<double>(SheetXOf(example.slide, position)),
              static_cast<double>(SheetXOf(example.body, position)), 1e-9);
  if (OnSlide(example.readAt.scale) || OnSlide(example.answerScale)) {
    EXPECT_TRUE(inWindow(example.readAt));
  }
}

std::string Contents(const std::string& relative) {
  std::ifstream file(std::string(SLIDE_RULE_SOURCE_DIR) + "/" + relative);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The guide page shows the example's picture and its answer, and the manual
// page states the same answer.
TEST_P(WorkedExampleTest, TheGuideAndTheManualPageStateTheAnswer) {
  const WorkedExample& example = GetParam();
  const std::string page = Contents("guide/index.html");
  const std::string manual = Contents("man/slide_rule.1");
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(manual.empty());
  EXPECT_NE(page.find("src=\"" + std::string(example.name) + ".png\""), std::string::npos);
  EXPECT_NE(page.find(std::string(example.answerText)), std::string::npos);
  EXPECT_NE(manual.find(": " + std::string(example.answerText)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Guide, WorkedExampleTest, ::testing::ValuesIn(WorkedExamples()), RowName());

TEST(SlideTravel, EndsWhereAnIndexMeetsTheOtherEndOfTheBodyScale) {
  EXPECT_EQ(ClampSlidePosition(9000), kSlideTravel);
  EXPECT_EQ(ClampSlidePosition(-9000), -kSlideTravel);
  EXPECT_EQ(ClampSlidePosition(1234.5L), 1234.5L);
  // At the right end the slide's left index stands on the body's 600.
  const ScaleMark slideLeftIndex{RuleScale::kDistance, 600};
  EXPECT_NEAR(static_cast<double>(SheetXOf(slideLeftIndex, kSlideTravel)),
              static_cast<double>(SheetXOf({RuleScale::kBody, 600}, 0)), 1e-9);
  EXPECT_NEAR(static_cast<double>(SheetXOf({RuleScale::kEconomy, 1000}, -kSlideTravel)),
              static_cast<double>(SheetXOf({RuleScale::kBody, 60}, 0)), 1e-9);
}

struct TickStep {
  const char* name;
  Extended fromBodyValue;  // under the slide's left index
  int direction;
  Extended toBodyValue;
};

class StepByBodyTickTest : public ::testing::TestWithParam<TickStep> {};

Extended PositionUnder(Extended bodyValue) { return kDecade * std::log10(bodyValue / 60); }

TEST_P(StepByBodyTickTest, MovesTheLeftIndexToTheNextTick) {
  const TickStep& step = GetParam();
  EXPECT_NEAR(static_cast<double>(StepByBodyTick(PositionUnder(step.fromBodyValue), step.direction)),
              static_cast<double>(PositionUnder(step.toBodyValue)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StepByBodyTickTest,
    ::testing::Values(TickStep{"UnitsUpTo150", 60, 1, 61}, TickStep{"From150OnByFives", 150, 1, 155},
                      TickStep{"BackInto150ByUnits", 155, -1, 150}, TickStep{"DownTo149", 150, -1, 149},
                      TickStep{"BetweenTicksToTheNextUp", 61.4L, 1, 62},
                      TickStep{"BetweenTicksToTheNextDown", 61.4L, -1, 61}, TickStep{"BetweenFivesUp", 432, 1, 435},
                      // Beyond 60 the body scale goes on as the decade below: 59.5 lies left of 60.
                      TickStep{"LeftOfFlushByTheDecadeBelow", 60, -1, 59.5L},
                      TickStep{"LeftOfFlushByUnitsFurther", 59.5L, -1, 59},
                      TickStep{"StopsAtTheTravelsEnd", 600, 1, 600}, TickStep{"FromTheFarLeftBack", 6, 1, 6.1L}),
    RowName());

struct Formatted {
  const char* name;
  Extended value;
  Extended resolution;
  const char* text;
};

class FormatReadingTest : public ::testing::TestWithParam<Formatted> {};

TEST_P(FormatReadingTest, RoundsToTheResolutionWithItsDecimals) {
  const Formatted& row = GetParam();
  EXPECT_EQ(FormatReading(row.value, row.resolution), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatReadingTest,
                         ::testing::Values(Formatted{"Tenths", 83.26L, 0.1L, "83.3"},
                                           Formatted{"Fifths", 14.09L, 0.2L, "14.0"},
                                           Formatted{"Twentieths", 13.2163L, 0.05L, "13.20"},
                                           Formatted{"Fives", 432.4L, 5, "430"},
                                           Formatted{"Units", 2249.6L, 1, "2250"}),
                         RowName());

TEST(FormatHours, HoursAndMinutesToTheResolution) {
  EXPECT_EQ(FormatHours(75.2L, 0.1L), "1:15");
  EXPECT_EQ(FormatHours(134.6L, 1), "2:15");
  EXPECT_EQ(FormatHours(227.4L, 5), "3:45");
  EXPECT_EQ(FormatHours(600, 5), "10:00");
  EXPECT_EQ(FormatHours(59.7L, 0.5L), "1:00");
}

class AssembledRuleWidth : public ::testing::TestWithParam<int> {};

// A shift in pixels survives the way through sheet units, at every shift of the travel.
TEST_P(AssembledRuleWidth, ShiftsSurviveTheirPositions) {
  const AssembledRule rule(GetParam());
  const int far = rule.SlideShift(kSlideTravel);
  for (int shift = -far; shift <= far; ++shift) ASSERT_EQ(rule.SlideShift(rule.PositionOfShift(shift)), shift);
}

// The ticks of a scale drawn in the column where this one is.
std::vector<int> TicksInColumnOf(const AssembledRule& rule, RuleScale scale, int tick) {
  std::vector<int> ticks;
  for (const TickRun& run : TicksOf(scale)) {
    for (int v = run.first; v <= run.last; v += run.step) {
      if (rule.Column(scale, v, 0) == rule.Column(scale, tick, 0)) ticks.push_back(v);
    }
  }
  return ticks;
}

// Under the column of each tick of every scale, that tick's value is read
// and shown as it is labelled (where a pixel is worth more than a tenth of
// the division, the column's own value may round to a neighbour); the slide
// anywhere, read through the window.
TEST_P(AssembledRuleWidth, ReadsTheTickUnderTheColumn) {
  const AssembledRule rule(GetParam());
  for (const Extended position : {0.0L, 2345.6L, -4000.0L}) {
    for (const RuleScale scale : {RuleScale::kBody, RuleScale::kEconomy, RuleScale::kDistance}) {
      for (const TickRun& run : TicksOf(scale)) {
        for (int v = run.first; v <= run.last; v += run.step) {
          const int column = rule.Column(scale, v, position);
          if (OnSlide(scale) && (column < rule.WindowLeft() || column >= rule.WindowRight())) {
            EXPECT_FALSE(rule.Read(scale, column, position).onScale);
            continue;
          }
          const ScaleReading reading = rule.Read(scale, column, position);
          ASSERT_TRUE(reading.onScale) << v;
          // Never finer than a tenth of the division.
          ASSERT_GE(reading.resolution * 10, FinestDivision(TicksOf(scale), reading.value) * (1 - 1e-9L));
          const std::string shown = FormatReading(reading.value, reading.resolution);
          // Ticks that share a column (at the narrowest width) read as one of them.
          const std::vector<int> sharing = TicksInColumnOf(rule, scale, v);
          const bool isOneOfThem = std::any_of(sharing.begin(), sharing.end(), [&](int tick) {
            return shown == FormatReading(tick, reading.resolution);
          });
          ASSERT_TRUE(isOneOfThem) << "tick " << v << " reads " << shown;
          if (sharing.size() == 1) {
            ASSERT_EQ(shown, FormatReading(v, reading.resolution));
          }
        }
      }
    }
  }
}

struct TickRead {
  const char* name;
  int width;
  RuleScale scale;
  int tick;
  const char* shown;  // in the read-out line
};

class TickReadoutTest : public ::testing::TestWithParam<TickRead> {};

// The read-out line with the hairline on a tick, where the column's own
// value would show the neighbour (a pixel there is worth about 1 of the body
// scale, more than a tenth of its division of 5).
TEST_P(TickReadoutTest, ShowsTheTicksValue) {
  const TickRead& row = GetParam();
  const AssembledRule rule(row.width);
  const int column = rule.Column(row.scale, row.tick, 0);
  EXPECT_NE(ReadoutLine(rule.ReadAt(column, 0)).find(row.shown), std::string::npos)
      << ReadoutLine(rule.ReadAt(column, 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, TickReadoutTest,
                         ::testing::Values(TickRead{"Body285At800", 800, RuleScale::kBody, 285, "本尺 285　"},
                                           TickRead{"Body475At800", 800, RuleScale::kBody, 475, "本尺 475　"},
                                           TickRead{"Hours285At800", 800, RuleScale::kBody, 285, "時間 4:45"},
                                           TickRead{"Fuel475At800", 800, RuleScale::kBody, 475, "給油量・分 47.5"},
                                           TickRead{"Distance4050At700", 700, RuleScale::kDistance, 4050, "(B) 4050"},
                                           TickRead{"Economy255At700", 700, RuleScale::kEconomy, 255, "燃費 25.5 "}),
                         RowName());

TEST_P(AssembledRuleWidth, ReadsNothingBeyondTheScalesEnds) {
  const AssembledRule rule(GetParam());
  EXPECT_FALSE(rule.Read(RuleScale::kBody, rule.Column(RuleScale::kBody, 60, 0) - 2, 0).onScale);
  EXPECT_FALSE(rule.Read(RuleScale::kBody, rule.Column(RuleScale::kBody, 600, 0) + 2, 0).onScale);
  // The slide drawn out to the right: left of its index the window shows no scale.
  const Extended position = 3000;
  EXPECT_FALSE(rule.Read(RuleScale::kEconomy, rule.Column(RuleScale::kEconomy, 100, position) - 2, position).onScale);
  EXPECT_TRUE(rule.Read(RuleScale::kEconomy, rule.Column(RuleScale::kEconomy, 100, position), position).onScale);
}

// The front fits the height it is given, and one pixel more of width would not.
TEST_P(AssembledRuleWidth, FrontFitsItsHeight) {
  const int width = GetParam();
  for (const int height : {1, 100, 387, 1000, 100000}) {
    const int fitting = FrontWidthToFit(width, height);
    ASSERT_LE(fitting, width);
    const auto rows = [](int w) {
      const AssembledRule rule(w);
      return rule.FrontBottom() - rule.FrontTop();
    };
    EXPECT_LE(rows(fitting), height);
    if (fitting < width) {
      EXPECT_GT(rows(fitting + 1), height) << height;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, AssembledRuleWidth, ::testing::Values(500, 700, 800, 1100, 1920, 3840), WidthName);

}  // namespace
}  // namespace slide_rule
