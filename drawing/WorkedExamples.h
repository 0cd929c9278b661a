#pragma once
// The worked examples of the guide: for each, the setting to make (a value of
// the slide over a value of the body), where the answer stands and on which
// scale, the answer as the guide states it, and the true answer worked out by
// plain arithmetic. The guide's pictures, the manual page and the tests all
// take them from here.

#include <span>
#include <string_view>

#include "drawing/AssembledRule.h"

namespace slide_rule {

// A value of one of the scales.
struct ScaleMark {
  RuleScale scale;
  Extended value;
};

struct WorkedExample {
  std::string_view name;   // names its picture and its test case
  ScaleMark slide;         // set this value of the slide ...
  ScaleMark body;          // ... over this value of the body;
  ScaleMark readAt;        // the answer then stands at this mark,
  RuleScale answerScale;   // on this scale,
  Extended unitsPerValue;  // whose value times this is the answer in its unit
  Extended answer;         // as the guide states it (a time in minutes)
  std::string_view answerText;
  Extended trueAnswer;  // worked out without the rule
};

std::span<const WorkedExample> WorkedExamples();

// Exact sheet geometry, without pixels: the x of a mark, the slide at a position.
Extended SheetXOf(ScaleMark mark, Extended position);
// The value of a scale at a sheet x, the slide at a position.
Extended ValueAtSheetX(RuleScale scale, Extended x, Extended position);

// The slide position the example's setting makes.
Extended SettingOf(const WorkedExample& example);
// What the rule shows at the example's reading, in the answer's unit.
Extended RuleAnswer(const WorkedExample& example);
// A tenth of the interval between the ticks around the answer, in the answer's unit.
Extended TenthOfDivisionAt(const WorkedExample& example);

}  // namespace slide_rule
