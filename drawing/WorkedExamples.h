#pragma once
// The worked examples of the guide: for each, the setting to make (a value of
// the slide over a value of the body), where the answer stands and on which
// scale, the answer as the guide states it, and the true answer worked out by
// plain arithmetic. The guide's pictures, the manual page and the tests all
// take them from here.

#include <span>
#include <string_view>

#include "drawing/RuleSetting.h"

namespace slide_rule {

// The guide's own problem, its setting, and the answer it states.
struct WorkedExample : RuleSetting {
  std::string_view name;  // names its picture and its test case
  Extended answer;        // as the guide states it (a time in minutes)
  std::string_view answerText;
  Extended trueAnswer;  // worked out without the rule
};

std::span<const WorkedExample> WorkedExamples();

// A tenth of the interval between the ticks around the answer, in the answer's unit.
Extended TenthOfDivisionAt(const WorkedExample& example);

}  // namespace slide_rule
