/*
 * Compares the texts and lines recorded for a drawn sheet with tables of expected values, and
 * names the table entry in the failure message. Mismatched values are reported without stopping,
 * so one run shows them together.
 */
#include "tests/drawing/SheetExpectations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace slide_rule::testing {

void ExpectLabels(const DrawnSheet& sheet, const std::vector<SheetLabel>& labels) {
  for (const SheetLabel& label : labels) {
    const DrawnText t = sheet.OnlyText(label.text, label.color);
    EXPECT_EQ(t.x, label.x) << label.text;
    EXPECT_EQ(t.y, label.y) << label.text;
  }
}

void ExpectTickRuns(const DrawnSheet& sheet, const std::vector<TickRunCase>& cases) {
  for (const TickRunCase& c : cases) {
    const std::vector<std::vector<int>> runs = sheet.TickRuns(c.fromY, c.toY, c.color, c.width);
    std::vector<std::size_t> lengths;
    for (const auto& run : runs) lengths.push_back(run.size());
    EXPECT_THAT(lengths, ::testing::ElementsAreArray(c.lengths)) << c.run;
    // With no run there is no first or last tick to read, and front() on an empty vector is
    // undefined; the lengths above have already been compared.
    if (runs.empty()) continue;
    EXPECT_EQ(runs.front().front(), c.firstX) << c.run;
    EXPECT_EQ(runs.back().back(), c.lastX) << c.run;
  }
}

void ExpectRow(const DrawnSheet& sheet, int y, TColor color, const std::vector<PlacedLabel>& expected) {
  const std::vector<DrawnText> texts = sheet.TextsOnRow(y, color);
  // Stops this function on a count mismatch, since the loop indexes both vectors by the size of
  // texts.
  ASSERT_EQ(texts.size(), expected.size()) << "row " << y;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text) << "row " << y << ", label " << i;
    EXPECT_EQ(texts[i].x, expected[i].x) << "row " << y << ", " << expected[i].text;
  }
}

}  // namespace slide_rule::testing
