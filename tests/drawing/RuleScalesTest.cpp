// The scales' one description, read by the drawing and by the assembled rule:
// every tick the sheet draws stands where the rule reads that tick's value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "drawing/AssembledRule.h"
#include "drawing/RuleScales.h"
#include "tests/drawing/DrawnSheet.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using ::testing::ElementsAreArray;

// The rows, colour and width of a tick's line: divisions that share them are
// told apart by their order only.
using TickPen = std::tuple<int, int, TColor, int>;

class RuleScalesWidth : public ::testing::TestWithParam<int> {};

// The slide flush, each division's ticks are drawn, in its pen and between
// its rows, at the columns where the assembled rule reads their values.
TEST_P(RuleScalesWidth, EveryTickIsDrawnWhereTheRuleReadsIt) {
  const int width = GetParam();
  const DrawnSheet sheet = DrawSheet(width);
  const AssembledRule rule(width);
  const SheetUnits& units = rule.Units();

  std::map<TickPen, std::vector<int>> expected;
  for (const ScaleDescription& scale : RuleScales()) {
    for (const TickDivision& division : scale.divisions) {
      const TickPen pen{units.ToPx(scale.baseRow), units.ToPx(scale.baseRow + division.reach), division.color,
                        division.penWidth};
      for (int v = division.first; v <= division.last; v += division.step) {
        expected[pen].push_back(rule.Column(scale.scale, v, 0));
      }
    }
  }
  ASSERT_EQ(expected.size(), 13u) << "divisions of distinct pens";
  for (const auto& [pen, columns] : expected) {
    const auto& [from, to, color, penWidth] = pen;
    std::vector<int> drawn;
    for (const DrawnLine& l : sheet.LinesBetween(from, to, color, penWidth)) {
      if (l.x1 == l.x2) drawn.push_back(l.x1);
    }
    EXPECT_THAT(drawn, ElementsAreArray(columns)) << "rows " << from << " to " << to;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, RuleScalesWidth, ::testing::Values(700, 1536, 10000), WidthName);

}  // namespace
}  // namespace slide_rule::testing
