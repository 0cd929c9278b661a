#pragma once
// The problems the rule solves, and the solver: for a problem of a kind with
// its known values, the setting the guide's method makes (which index, which
// decade of each value), the steps in words, and the true answer; or why no
// index of the rule can show it.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/RuleSetting.h"

namespace slide_rule {

enum class ProblemKind {
  kEconomy,          // km/L from distance and fuel
  kDistance,         // km from economy and fuel
  kFuel,             // L from distance and economy
  kTime,             // minutes from distance and speed
  kMinutesToHours,   // hours from minutes
  kKmToMiles,        // miles from km
  kKmhToKnots,       // knots from km/h
  kLitresToGallons,  // US gallons from litres
};

enum class Quantity {
  kDistance,
  kFuel,
  kEconomy,
  kSpeed,
  kMinutes,
  kHours,
  kMiles,
  kKnots,
  kGallons,
  kTravelTime,  // minutes, written as h:mm
};

// How the window names a quantity and its unit.
struct QuantityText {
  std::string_view name;  // 距離
  std::string_view unit;  // km
};
const QuantityText& TextOf(Quantity quantity);

struct ProblemKindInfo {
  ProblemKind kind = ProblemKind::kEconomy;
  std::string_view name;  // what the kind asks, as the window lists it
  std::span<const Quantity> known;
  Quantity answer;
  bool answerAsHours;  // a time, written and typed as h:mm
};
// Every kind, in the order of ProblemKind.
std::span<const ProblemKindInfo> ProblemKinds();
const ProblemKindInfo& InfoOf(ProblemKind kind);

struct Problem {
  ProblemKind kind = ProblemKind::kEconomy;
  // In the order and units of InfoOf(kind).known; the second unused by a conversion.
  std::array<Extended, 2> known{};
};

// The answer worked out by plain arithmetic, in the answer's unit.
Extended TrueAnswer(const Problem& problem);

// Where the answer is read: at an index of the rule (a red triangle, an end
// of the slide, the body's 1:00 or 10:00), or at a unit-conversion mark.
enum class IndexChoice { kLeft, kRight };

// Why a problem cannot be solved on the rule.
enum class Refusal {
  kNone,
  kNotAPositiveNumber,  // a known value is zero, negative or not a number
  kTooManyDecades,      // a value lies too many decades off its scale to place the point by estimate
  kNoIndexShowsIt,      // neither index can show the answer (the fault of each in the reason)
};

struct Solution {
  Problem problem;
  Refusal refusal = Refusal::kNone;
  std::string reason;  // why it is refused, in words; empty when solved

  RuleSetting setting{};
  Extended position = 0;  // the slide position the setting makes, in sheet units
  IndexChoice index = IndexChoice::kLeft;
  std::string whyIndex;            // why that index, in words
  std::vector<std::string> steps;  // what to line up with what, where to read, the index, the point
  Extended trueAnswer = 0;

  bool Solved() const { return refusal == Refusal::kNone; }
};

Solution Solve(const Problem& problem);

// What the rule shows of a solved problem on the rule drawn at a width.
ShownAnswer ShownAt(const Solution& solution, const AssembledRule& rule);
// An answer as the window writes it, with its unit: "14.0 km/㍑", "1:15".
std::string AnswerText(const Solution& solution, const ShownAnswer& shown);
// The true answer so written, to four significant digits (a time to the minute).
std::string TrueAnswerText(const Solution& solution);

}  // namespace slide_rule
