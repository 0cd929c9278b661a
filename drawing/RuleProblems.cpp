#include "drawing/RuleProblems.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>

#include "drawing/ProblemTexts.h"

namespace slide_rule {
namespace {

using enum Quantity;

constexpr Quantity kFromDistanceAndFuel[] = {kDistance, kFuel};
constexpr Quantity kFromEconomyAndFuel[] = {kEconomy, kFuel};
constexpr Quantity kFromDistanceAndEconomy[] = {kDistance, kEconomy};
constexpr Quantity kFromDistanceAndSpeed[] = {kDistance, kSpeed};
constexpr Quantity kFromMinutes[] = {kMinutes};
constexpr Quantity kFromDistance[] = {kDistance};
constexpr Quantity kFromSpeed[] = {kSpeed};
constexpr Quantity kFromFuel[] = {kFuel};

constexpr ProblemKindInfo kKinds[] = {
    {ProblemKind::kEconomy, "燃費 (距離と給油量から)", kFromDistanceAndFuel, kEconomy, false},
    {ProblemKind::kDistance, "距離 (燃費と給油量から)", kFromEconomyAndFuel, kDistance, false},
    {ProblemKind::kFuel, "給油量 (距離と燃費から)", kFromDistanceAndEconomy, kFuel, false},
    {ProblemKind::kTime, "所要時間 (距離と速さから)", kFromDistanceAndSpeed, kTravelTime, true},
    {ProblemKind::kMinutesToHours, "分を時間に", kFromMinutes, kHours, false},
    {ProblemKind::kKmToMiles, "km をマイルに", kFromDistance, kMiles, false},
    {ProblemKind::kKmhToKnots, "km/h をノットに", kFromSpeed, kKnots, false},
    {ProblemKind::kLitresToGallons, "㍑ を米ガロンに", kFromFuel, kGallons, false},
};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder(), "the table lists the kinds in the order of ProblemKind");

// The values a quantity's scale shows without moving the decimal point.
struct Range {
  Extended low;
  Extended high;
};
Range NaturalRange(Quantity quantity) {
  switch (quantity) {
    case kDistance: return {60, 6000};  // rows A and B
    case kFuel: return {6, 60};
    case kSpeed: return {60, 600};  // row A
    case kMinutes:
    case kTravelTime: return {60, 600};
    case kHours: return {1, 10};
    case kEconomy:
    case kMiles:
    case kKnots:
    case kGallons: break;
  }
  return {10, 100};  // the economy scale's numbers
}

// Beyond this many decades off its scale a value's point is no longer placed
// by a rough estimate: such a value is not a driver's.
constexpr int kMostDecadesOff = 3;

int DecadesOff(Quantity quantity, Extended value) {
  const Range range = NaturalRange(quantity);
  if (value < range.low) return static_cast<int>(std::ceil(Log10(range.low / value) - 1e-9L));
  if (value > range.high) return static_cast<int>(std::ceil(Log10(value / range.high) - 1e-9L));
  return 0;
}

// A known value placed on a scale: moved by whole decades into the scale's
// [low, 10 low], and whether it was moved off the mark that is labelled with
// the value itself.
struct Placing {
  Extended value;
  bool shifted;
};

// Every placing, both ends where the value lands on one. A mark labelled
// with the value is its value times one of the factors (rows A and B of the
// distance scale label the same marks differently).
std::vector<Placing> Placings(Extended known, Extended low, std::initializer_list<Extended> labelled) {
  Extended m = known * std::pow(10.0L, -std::floor(Log10(known / low)));
  if (std::fabs(m - std::round(m)) < 1e-9L * m) m = std::round(m);
  if (m < low) m *= 10;
  if (m >= 10 * low) m /= 10;
  const auto placing = [&](Extended value) {
    const bool labelledSo = std::any_of(labelled.begin(), labelled.end(),
                                        [&](Extended f) { return std::fabs(value - known * f) <= 1e-9L * value; });
    return Placing{value, !labelledSo};
  };
  if (m == low) return {placing(low), placing(10 * low)};
  return {placing(m)};
}

// A setting to try: its index, how many of its values were moved off their
// labelled marks, and the factor between its answer scale's values and the
// numbers written along the row the answer is read on.
struct Candidate {
  RuleSetting setting;
  IndexChoice index;
  int shifted;
  Extended labelFactor;
};

// A distance is read on row A (a tenth of the scale's value) below 600 km,
// on row B (the value itself) from there.
Extended DistanceRowFactor(Extended answer) { return answer < LeftIndexOf(RuleScale::kDistance) ? 0.1L : 1; }

constexpr std::initializer_list<Extended> kRowsAAndB = {1, 10};
constexpr std::initializer_list<Extended> kTenths = {10};  // the maroon row, row A and the economy's numbers
constexpr std::initializer_list<Extended> kWhole = {1};

std::vector<Candidate> CandidatesAt(const Problem& problem, IndexChoice index) {
  using enum RuleScale;
  const bool left = index == IndexChoice::kLeft;
  const Extended bodyIndex = left ? LeftIndexOf(kBody) : 10 * LeftIndexOf(kBody);
  const Extended first = problem.known[0];
  const Extended second = problem.known[1];
  const Extended body = LeftIndexOf(kBody);
  const Extended economy = LeftIndexOf(kEconomy);
  const Extended distance = LeftIndexOf(kDistance);
  std::vector<Candidate> candidates;
  const auto add = [&](ScaleMark slide, ScaleMark onBody, ScaleMark readAt, RuleScale answer, int shifted,
                       Extended factor) {
    candidates.push_back({{slide, onBody, readAt, answer, 1}, index, shifted, factor});
  };
  switch (problem.kind) {
    case ProblemKind::kEconomy:
      for (const Placing s : Placings(first, distance, kRowsAAndB)) {
        for (const Placing b : Placings(second, body, kTenths)) {
          add({kDistance, s.value}, {kBody, b.value}, {kBody, bodyIndex}, kEconomy, s.shifted + b.shifted, 0.1L);
        }
      }
      break;
    case ProblemKind::kDistance:
      for (const Placing e : Placings(first, economy, kTenths)) {
        for (const Placing b : Placings(second, body, kTenths)) {
          add({kEconomy, e.value}, {kBody, bodyIndex}, {kBody, b.value}, kDistance, e.shifted + b.shifted,
              DistanceRowFactor(TrueAnswer(problem)));
        }
      }
      break;
    case ProblemKind::kFuel:
      for (const Placing e : Placings(second, economy, kTenths)) {
        for (const Placing s : Placings(first, distance, kRowsAAndB)) {
          add({kEconomy, e.value}, {kBody, bodyIndex}, {kDistance, s.value}, kBody, e.shifted + s.shifted, 0.1L);
        }
      }
      break;
    case ProblemKind::kTime: {
      // The body read as kilometres and the speed on row A. Under the
      // slide's left end the blue row shows the time; under its right end
      // the maroon row shows the minutes.
      const Extended slideIndex = left ? distance : 10 * distance;
      for (const Placing s : Placings(second, distance, kTenths)) {
        for (const Placing b : Placings(first, body, kWhole)) {
          add({kDistance, s.value}, {kBody, b.value}, {kDistance, slideIndex}, kBody, s.shifted + b.shifted,
              left ? 1 : 0.1L);
        }
      }
      break;
    }
    case ProblemKind::kMinutesToHours:
      // Row A's 100 over the body's 1:00 or 10:00.
      for (const Placing m : Placings(first, body, kWhole)) {
        add({kDistance, 1000}, {kBody, bodyIndex}, {kBody, m.value}, kDistance, m.shifted, 0.1L);
      }
      break;
    case ProblemKind::kKmToMiles:
    case ProblemKind::kKmhToKnots:
    case ProblemKind::kLitresToGallons: {
      const Extended mark = problem.kind == ProblemKind::kKmToMiles    ? kMileMark
                            : problem.kind == ProblemKind::kKmhToKnots ? kKnotMark
                                                                       : kGallonMark;
      for (const Placing e : Placings(first, economy, kTenths)) {
        add({kEconomy, e.value}, {kBody, bodyIndex}, {kBody, mark}, kEconomy, e.shifted, 0.1L);
      }
      break;
    }
  }
  return candidates;
}

// The guide sets a conversion under the right index; everything else it
// reads at the left one first.
IndexChoice FirstIndex(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::kKmToMiles:
    case ProblemKind::kKmhToKnots:
    case ProblemKind::kLitresToGallons: return IndexChoice::kRight;
    default: return IndexChoice::kLeft;
  }
}

IndexChoice Other(IndexChoice index) { return index == IndexChoice::kLeft ? IndexChoice::kRight : IndexChoice::kLeft; }

// The guide's order: values on their labelled marks before values moved by a
// decade, and at each, the first index before the other.
std::vector<Candidate> Candidates(const Problem& problem, IndexChoice first) {
  std::vector<Candidate> candidates = CandidatesAt(problem, first);
  const std::vector<Candidate> others = CandidatesAt(problem, Other(first));
  candidates.insert(candidates.end(), others.begin(), others.end());
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.shifted < b.shifted; });
  return candidates;
}

Solution Refused(const Problem& problem, Refusal refusal, std::string reason) {
  Solution solution;
  solution.problem = problem;
  solution.refusal = refusal;
  solution.reason = std::move(reason);
  solution.trueAnswer = TrueAnswer(problem);
  return solution;
}

// The first refusal the values themselves call for.
std::optional<Solution> RefusalOfValues(const Problem& problem) {
  const ProblemKindInfo& info = InfoOf(problem.kind);
  for (std::size_t i = 0; i < info.known.size(); ++i) {
    const Extended value = problem.known[i];
    if (!(std::isfinite(value) && value > 0)) {
      return Refused(problem, Refusal::kNotAPositiveNumber, NotAPositiveNumberText(info.known[i]));
    }
  }
  for (std::size_t i = 0; i < info.known.size(); ++i) {
    if (const int off = DecadesOff(info.known[i], problem.known[i]); off > kMostDecadesOff) {
      return Refused(problem, Refusal::kTooManyDecades, TooManyDecadesText(info.known[i], problem.known[i], off));
    }
  }
  const Extended answer = TrueAnswer(problem);
  if (const int off = DecadesOff(info.answer, answer); off > kMostDecadesOff) {
    return Refused(problem, Refusal::kTooManyDecades, TooManyDecadesText(info.answer, answer, off));
  }
  return std::nullopt;
}

}  // namespace

std::span<const ProblemKindInfo> ProblemKinds() { return kKinds; }

const ProblemKindInfo& InfoOf(ProblemKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

Extended TrueAnswer(const Problem& problem) {
  const Extended a = problem.known[0];
  const Extended b = problem.known[1];
  switch (problem.kind) {
    case ProblemKind::kEconomy: return a / b;
    case ProblemKind::kDistance: return a * b;
    case ProblemKind::kFuel: return a / b;
    case ProblemKind::kTime: return 60 * a / b;
    case ProblemKind::kMinutesToHours: return a / 60;
    case ProblemKind::kKmToMiles: return a / 1.609L;
    case ProblemKind::kKmhToKnots: return a / 1.852L;
    case ProblemKind::kLitresToGallons: return a / 3.78543L;
  }
  return 0;
}

Solution Solve(const Problem& problem) {
  if (std::optional<Solution> refused = RefusalOfValues(problem)) return *std::move(refused);
  const IndexChoice first = FirstIndex(problem.kind);
  const std::vector<Candidate> candidates = Candidates(problem, first);
  // The fault of each index where its values stand on their labelled marks.
  SettingFault faults[2] = {SettingFault::kNone, SettingFault::kNone};
  for (const Candidate& candidate : candidates) {
    const SettingFault fault = FaultOf(candidate.setting);
    if (fault != SettingFault::kNone) {
      SettingFault& noted = faults[static_cast<int>(candidate.index)];
      if (noted == SettingFault::kNone) noted = fault;
      continue;
    }
    Solution solution;
    solution.problem = problem;
    solution.index = candidate.index;
    solution.trueAnswer = TrueAnswer(problem);
    solution.setting = candidate.setting;
    // The answer's scale gives its digits; the power of ten comes from the true answer.
    solution.setting.unitsPerValue =
        std::pow(10.0L, std::round(Log10(solution.trueAnswer / RuleAnswer(candidate.setting))));
    solution.position = SettingOf(solution.setting);
    solution.whyIndex = candidate.index == first || faults[static_cast<int>(first)] == SettingFault::kNone
                            ? FirstIndexReason(problem.kind, candidate.index)
                            : OtherIndexReason(problem.kind, first, faults[static_cast<int>(first)], candidate.index);
    solution.steps = StepTexts({problem, solution.setting, candidate.index, candidate.labelFactor, solution.trueAnswer},
                               solution.whyIndex);
    return solution;
  }
  return Refused(problem, Refusal::kNoIndexShowsIt, NoIndexText(problem.kind, faults[0], faults[1]));
}

ShownAnswer ShownAt(const Solution& solution, const AssembledRule& rule) {
  if (!solution.Solved()) return {};
  return ShownAt(solution.setting, rule, InfoOf(solution.problem.kind).answerAsHours);
}

std::string AnswerText(const Solution& solution, const ShownAnswer& shown) {
  if (!shown.onScale) return "—";
  const ProblemKindInfo& info = InfoOf(solution.problem.kind);
  if (info.answerAsHours) return shown.text;
  return shown.text + " " + std::string(TextOf(info.answer).unit);
}

std::string TrueAnswerText(const Solution& solution) {
  const ProblemKindInfo& info = InfoOf(solution.problem.kind);
  const Extended answer = solution.trueAnswer;
  if (!(std::isfinite(answer) && answer > 0)) return "—";
  if (info.answerAsHours) return FormatHours(answer, 1);
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(Log10(answer))));
  return FormatReading(answer, std::pow(10.0L, -decimals)) + " " + std::string(TextOf(info.answer).unit);
}

}  // namespace slide_rule
