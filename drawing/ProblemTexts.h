#pragma once
// Every sentence the solver and the practice round show, in one place: the
// steps of each kind of problem, why an index is chosen, why a problem or an
// answer is refused, and the score.

#include <string>
#include <string_view>
#include <vector>

#include "drawing/RuleProblems.h"

namespace slide_rule {

// A value as the steps write it: "350", "2.25".
std::string NumberText(Extended value);

// What the steps need to know of a solution besides the problem.
struct StepFacts {
  const Problem& problem;
  const RuleSetting& setting;
  IndexChoice index;
  // The number written at the answer's row is its value times this; the
  // answer is that number times unitsPerValue / labelFactor.
  Extended labelFactor;
  Extended trueAnswer;
};
std::vector<std::string> StepTexts(const StepFacts& facts, const std::string& whyIndex);

std::string_view IndexName(ProblemKind kind, IndexChoice index);
std::string_view FaultText(SettingFault fault);
std::string FirstIndexReason(ProblemKind kind, IndexChoice index);
std::string OtherIndexReason(ProblemKind kind, IndexChoice tried, SettingFault fault, IndexChoice chosen);

std::string NotAPositiveNumberText(Quantity quantity);
std::string TooManyDecadesText(Quantity quantity, Extended value, int decades);
std::string NoIndexText(ProblemKind kind, SettingFault left, SettingFault right);

std::string AcceptedText(const std::string& typed, const std::string& shown);
std::string RefusedText(const std::string& typed, const std::string& shown, const std::vector<std::string>& steps);
std::string ScoreText(int right, int tries);

}  // namespace slide_rule
