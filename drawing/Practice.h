#pragma once
// Practice: problems a driver meets, posed from a random engine handed in;
// what the user types, parsed; the judgement against what the rule shows at
// its width, within one read-out step; and the session's score.

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "drawing/RuleProblems.h"

namespace slide_rule {

using PracticeEngine = std::mt19937;

// A realistic problem of a kind (420 km on 30 L, 80 to 120 km/h, ...),
// always one the rule solves.
Problem PoseProblem(ProblemKind kind, PracticeEngine& engine);
// A problem of a kind drawn at random.
Problem PoseProblem(PracticeEngine& engine);

// What the user typed, in the answer's unit: a decimal number ("14", "14.0",
// ".5"), or for a time hours and minutes ("1:15", read as 75 minutes) or a
// plain number of minutes. Full-width digits, point and colon are read as
// their ASCII ones; surrounding spaces are ignored. Nothing when it is not a number.
std::optional<Extended> ParseAnswer(std::string_view typed, bool asHours);

struct Judgement {
  bool accepted = false;
  Extended typed = 0;
  ShownAnswer rule;     // what the rule shows at the right setting at this width
  std::string message;  // the verdict in words; when refused, with the right setting
};
// Accepted exactly when the typed value lies within one read-out step of
// what the rule shows at the solution's setting.
Judgement Judge(const Solution& solution, const AssembledRule& rule, Extended typed);

class PracticeScore {
 public:
  void Record(const Judgement& judgement);
  int Tries() const { return tries_; }
  int Right() const { return right_; }
  std::string Text() const;  // "3 / 4 問正解"

 private:
  int tries_ = 0;
  int right_ = 0;
};

}  // namespace slide_rule
