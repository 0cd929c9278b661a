#pragma once
// A setting of the rule and where its answer stands: a mark of the slide set
// over a mark of the body, the mark where the answer is then read, the scale
// it is read on, and the power of ten that puts the decimal point. The
// guide's worked examples and the solver's solutions are both made of one,
// and its geometry is exact, in sheet units, without pixels.

#include "drawing/AssembledRule.h"

namespace slide_rule {

// A value of one of the scales.
struct ScaleMark {
  RuleScale scale;
  Extended value;
};

struct RuleSetting {
  ScaleMark slide;         // set this value of the slide ...
  ScaleMark body;          // ... over this value of the body;
  ScaleMark readAt;        // the answer then stands at this mark,
  RuleScale answerScale;   // on this scale,
  Extended unitsPerValue;  // whose value times this is the answer in its unit
};

// Exact sheet geometry, without pixels: the x of a mark, the slide at a position.
Extended SheetXOf(ScaleMark mark, Extended position);
// The value of a scale at a sheet x, the slide at a position.
Extended ValueAtSheetX(RuleScale scale, Extended x, Extended position);

// The slide position the setting makes.
Extended SettingOf(const RuleSetting& setting);
// What the rule shows at the setting's reading, in the answer's unit, exactly.
Extended RuleAnswer(const RuleSetting& setting);

// Why a setting cannot be made or read on the rule; kNone when it can.
enum class SettingFault {
  kNone,
  kOutsideTravel,       // the slide would have to be drawn out beyond its travel
  kMarkOffScale,        // a mark to set or to read at lies off its scale
  kMarkOutsideWindow,   // a mark of the slide would stand outside the window
  kAnswerOffScale,      // the answer would stand beyond an end of its scale
  kAnswerOutsideWindow  // the answer, on the slide, would stand outside the window
};
SettingFault FaultOf(const RuleSetting& setting);

// What the rule shows of the setting's answer on the rule drawn at a width:
// read at the column of the setting's reading mark, with the read-out's step,
// in the answer's unit (minutes for a time, to whole minutes as the read-out
// writes hours), and as the read-out writes it.
struct ShownAnswer {
  bool onScale = false;
  Extended value = 0;
  Extended step = 0;
  std::string text;  // "14.0", or "1:15" for a time
};
ShownAnswer ShownAt(const RuleSetting& setting, const AssembledRule& rule, bool asHours);

}  // namespace slide_rule
