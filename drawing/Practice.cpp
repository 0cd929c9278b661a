#include "drawing/Practice.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "drawing/ProblemTexts.h"

namespace slide_rule {
namespace {

// A whole number from `low` to `high`, times `step`.
Extended Draw(PracticeEngine& engine, int low, int high, Extended step) {
  return std::uniform_int_distribution<int>(low, high)(engine) * step;
}

// Full-width digits, point and colon, and the ideographic space, as their ASCII ones.
std::string Narrowed(std::string_view typed) {
  std::string text;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(typed[at]); };
    if (i + 2 < typed.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC) {
      const unsigned char last = byte(i + 2);
      if (last >= 0x90 && last <= 0x99) {
        text += static_cast<char>('0' + (last - 0x90));
        i += 2;
        continue;
      }
      if (last == 0x8E || last == 0x9A) {
        text += last == 0x8E ? '.' : ':';
        i += 2;
        continue;
      }
    }
    if (i + 2 < typed.size() && byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
      text += ' ';
      i += 2;
      continue;
    }
    text += typed[i];
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point among or before them, at least one digit;
// worked out digit by digit so that the locale's decimal point plays no part.
std::optional<Extended> Decimal(std::string_view text) {
  Extended value = 0;
  Extended scale = 1;
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      digit = true;
      value = value * 10 + (c - '0');
      if (point) scale *= 10;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return value / scale;
}

// h:mm, the minutes two digits below 60.
std::optional<Extended> HoursAndMinutes(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = text.substr(colon + 1);
  if (hours.empty() || minutes.size() != 2) return std::nullopt;
  for (const std::string_view part : {hours, minutes}) {
    for (const char c : part) {
      if (!IsDigit(c)) return std::nullopt;
    }
  }
  const std::optional<Extended> h = Decimal(hours);
  const std::optional<Extended> m = Decimal(minutes);
  if (!h || !m || *m >= 60) return std::nullopt;
  return 60 * *h + *m;
}

}  // namespace

Problem PoseProblem(ProblemKind kind, PracticeEngine& engine) {
  Problem problem{kind};
  std::array<Extended, 2>& known = problem.known;
  switch (kind) {
    case ProblemKind::kEconomy: {
      // Distance and fuel drawn apart would pose 150 km on 57 L; a driver's
      // numbers come from an economy a car gets, the distance to 10 km.
      const Extended fuel = Draw(engine, 10, 60, 1);
      const Extended economy = Draw(engine, 80, 220, 0.1L);
      known = {std::round(fuel * economy / 10) * 10, fuel};
      break;
    }
    case ProblemKind::kDistance: known = {Draw(engine, 80, 250, 0.1L), Draw(engine, 10, 60, 1)}; break;
    case ProblemKind::kFuel: known = {Draw(engine, 10, 90, 10), Draw(engine, 8, 25, 1)}; break;
    case ProblemKind::kTime: known = {Draw(engine, 2, 60, 10), Draw(engine, 3, 12, 10)}; break;
    case ProblemKind::kMinutesToHours: known = {Draw(engine, 3, 120, 5), 0}; break;
    case ProblemKind::kKmToMiles: known = {Draw(engine, 2, 60, 5), 0}; break;
    case ProblemKind::kKmhToKnots: known = {Draw(engine, 2, 20, 10), 0}; break;
    case ProblemKind::kLitresToGallons: known = {Draw(engine, 1, 40, 5), 0}; break;
  }
  return problem;
}

Problem PoseProblem(PracticeEngine& engine) {
  const auto last = static_cast<int>(ProblemKinds().size()) - 1;
  return PoseProblem(static_cast<ProblemKind>(std::uniform_int_distribution<int>(0, last)(engine)), engine);
}

std::optional<Extended> ParseAnswer(std::string_view typed, bool asHours) {
  const std::string text = Narrowed(typed);
  if (asHours && text.find(':') != std::string::npos) return HoursAndMinutes(text);
  return Decimal(text);
}

Judgement Judge(const Solution& solution, const AssembledRule& rule, Extended typed) {
  Judgement judgement;
  judgement.typed = typed;
  if (!solution.Solved()) {
    judgement.message = solution.reason;
    return judgement;
  }
  judgement.rule = ShownAt(solution, rule);
  const bool asHours = InfoOf(solution.problem.kind).answerAsHours;
  const std::string typedText = asHours ? FormatHours(typed, 1) : NumberText(typed);
  const std::string shownText = AnswerText(solution, judgement.rule);
  // A hair of slack, so that a typed decimal exactly one step off is not taken for more.
  judgement.accepted =
      judgement.rule.onScale && std::fabs(typed - judgement.rule.value) <= judgement.rule.step * (1 + 1e-9L);
  judgement.message =
      judgement.accepted ? AcceptedText(typedText, shownText) : RefusedText(typedText, shownText, solution.steps);
  return judgement;
}

void PracticeScore::Record(const Judgement& judgement) {
  ++tries_;
  if (judgement.accepted) ++right_;
}

std::string PracticeScore::Text() const { return ScoreText(right_, tries_); }

}  // namespace slide_rule
