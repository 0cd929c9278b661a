/*
 * Solves a setting by adding and subtracting logarithms: the gap between the body mark and the
 * slide mark gives the slide position, the reading mark gives an x at that position, and the
 * answer scale is read back at that x. RuleAnswer and FaultOf work in exact sheet units, while
 * ShownAt goes through a pixel column, so its value can differ slightly.
 */
#include "drawing/RuleSetting.h"

#include <cmath>

namespace slide_rule {
namespace {

// Sheet units of slack for values that land on an end exactly.
constexpr Extended kSlack = 1e-6L;

bool WithinScale(RuleScale scale, Extended value) {
  const Extended low = LeftIndexOf(scale);
  // Both ends belong to the scale; the relative slack keeps a value that rounding has put a hair
  // past one.
  return value >= low * (1 - 1e-12L) && value <= 10 * low * (1 + 1e-12L);
}

bool InWindow(Extended x) { return x >= kWindow.left - kSlack && x <= kWindow.right + kSlack; }

}  // namespace

Extended SheetXOf(ScaleMark mark, Extended position) {
  const Extended x = kLeftIndexX + kDecade * Log10(mark.value / LeftIndexOf(mark.scale));
  return OnSlide(mark.scale) ? x + position : x;
}

Extended ValueAtSheetX(RuleScale scale, Extended x, Extended position) {
  const Extended onScale = OnSlide(scale) ? x - position : x;
  return LeftIndexOf(scale) * std::pow(10.0L, (onScale - kLeftIndexX) / kDecade);
}

// With 2100 of the distance scale over 150 of the body this is kDecade * log10(2.5 / 3.5), a
// negative position; body 60 then faces economy 140, which times 0.1 gives 14.0.
Extended SettingOf(const RuleSetting& setting) { return SheetXOf(setting.body, 0) - SheetXOf(setting.slide, 0); }

Extended RuleAnswer(const RuleSetting& setting) {
  const Extended position = SettingOf(setting);
  const Extended x = SheetXOf(setting.readAt, position);
  return ValueAtSheetX(setting.answerScale, x, position) * setting.unitsPerValue;
}

SettingFault FaultOf(const RuleSetting& setting) {
  // Marks are tested first, so a zero, negative or NaN value is refused before SettingOf takes its
  // logarithm.
  for (const ScaleMark& mark : {setting.slide, setting.body, setting.readAt}) {
    if (!WithinScale(mark.scale, mark.value)) return SettingFault::kMarkOffScale;
  }
  const Extended position = SettingOf(setting);
  if (std::fabs(position) > kSlideTravel + kSlack) return SettingFault::kOutsideTravel;
  for (const ScaleMark& mark : {setting.slide, setting.readAt}) {
    if (OnSlide(mark.scale) && !InWindow(SheetXOf(mark, position))) return SettingFault::kMarkOutsideWindow;
  }
  const Extended x = SheetXOf(setting.readAt, position);
  if (!WithinScale(setting.answerScale, ValueAtSheetX(setting.answerScale, x, position))) {
    return SettingFault::kAnswerOffScale;
  }
  if (OnSlide(setting.answerScale) && !InWindow(x)) return SettingFault::kAnswerOutsideWindow;
  return SettingFault::kNone;
}

ShownAnswer ShownAt(const RuleSetting& setting, const AssembledRule& rule, bool asHours) {
  const Extended position = SettingOf(setting);
  const int column = rule.Column(setting.readAt.scale, setting.readAt.value, position);
  const ScaleReading reading = rule.Read(setting.answerScale, column, position);
  // Off the scale the text is empty and the numbers are zero; onScale tells this from a reading.
  if (!reading.onScale) return {};
  const Extended value = reading.value * setting.unitsPerValue;
  const Extended step = reading.resolution * setting.unitsPerValue;
  if (asHours) return {true, value, MinuteStep(step), FormatHours(value, step)};
  return {true, value, step, FormatReading(value, step)};
}

}  // namespace slide_rule
