#pragma once
// The sheet's logarithmic scales, each described once: the value at its left
// index (it runs one decade from there), where it lies on the sheet, and its
// divisions in drawing order, each a run of ticks in one pen with the rows of
// labels along it. The sheet drawing draws a scale from its description, the
// assembled rule reads values off it, and the guide's worked examples are set
// on it. A new scale is a new entry in the table (RuleScales.cpp) and a
// DrawScale where it lies in the drawing's order.

#include <span>
#include <string>

#include "drawing/Canvas.h"
#include "drawing/ScaleDivisions.h"
#include "drawing/SheetArithmetic.h"

namespace slide_rule {

enum class RuleScale { kBody, kEconomy, kDistance };

// Sheet rows of a scale are counted in sheet units from its base row, where
// its ticks start: downwards, and upwards where negative.

// A row of labels along a division, each centred on the column of its value.
struct LabelRow {
  std::span<const TickRun> at;  // the values labelled
  int row;                      // the top of the text cells
  TColor color;
  std::string (*text)(int value);
  // Written over the text from the same left edge, in its own colour: the
  // part of the text that stands out. None where null.
  std::string (*lead)(int value) = nullptr;
  TColor leadColor = clBlack;
  int fontHeight = 0;  // in sheet units; 0 for the sheet's own
};

// A tick at every value of the run in one pen, reaching from the base row to
// row `reach`, each tick followed by its labels; a label's value without a
// tick of the run is labelled in its place among them.
struct TickDivision : TickRun {
  int reach;
  TColor color;
  int penWidth;
  std::span<const LabelRow> labels = {};
};

struct ScaleDescription {
  RuleScale scale;
  int leftIndex;  // the value at the left index; the right index is ten times it
  // Its place on the sheet: on the slide or on the body, and its base row there.
  bool onSlide;
  int baseRow;
  std::span<const TickDivision> divisions;  // in drawing order
};

const ScaleDescription& DescriptionOf(RuleScale scale);
// Every scale, in the order of RuleScale.
std::span<const ScaleDescription> RuleScales();

// 60, 100 and 600: the value at each scale's left index.
Extended LeftIndexOf(RuleScale scale);
std::span<const TickDivision> TicksOf(RuleScale scale);
bool OnSlide(RuleScale scale);

}  // namespace slide_rule
