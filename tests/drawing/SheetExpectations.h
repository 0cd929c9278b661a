#pragma once
// Table rows shared by the tests of the sections of the sheet.

#include <string>
#include <vector>

#include "tests/drawing/DrawnSheet.h"

namespace slide_rule::testing {

// One run of ticks: lines from row fromY to row toY (pixels) in one pen.
struct TickRunCase {
  const char* run;
  int fromY, toY;
  TColor color;
  int width;
  std::vector<std::size_t> lengths;  // more than one where runs of one pen follow each other
  int firstX, lastX;                 // of the whole sequence
};

// A label and the left edge it must be drawn at.
struct PlacedLabel {
  std::string text;
  int x;
};

// A text in one colour and the top-left corner it must be drawn at.
struct SheetLabel {
  std::string text;
  TColor color;
  int x, y;
};

// Checks that each label is drawn once, at its place.
void ExpectLabels(const DrawnSheet& sheet, const std::vector<SheetLabel>& labels);

// Checks the runs of each case on the drawn sheet.
void ExpectTickRuns(const DrawnSheet& sheet, const std::vector<TickRunCase>& cases);

// A row of a table of tick runs over sheet widths.
struct TickRunsAtWidth {
  const char* name;
  int width;
  std::vector<TickRunCase> runs;
};

// Checks the texts with their top on row y in one colour, in drawing order.
void ExpectRow(const DrawnSheet& sheet, int y, TColor color, const std::vector<PlacedLabel>& expected);

}  // namespace slide_rule::testing
