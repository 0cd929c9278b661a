/*
 * Turns a solved or refused problem into the Japanese sentences shown to the user. Solve passes
 * StepTexts the problem, the setting and the chosen index; the helpers for setting, reading and
 * placing the decimal point each build one sentence, using small formatters for the numbers as
 * written on the rule's rows. The remaining functions word index choices, refusals, verdicts and
 * scores for the solver and the practice round. The only data they share is a constant table of
 * quantity names and units.
 */
#include "drawing/ProblemTexts.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>

namespace slide_rule {
namespace {

using enum Quantity;

// TextOf uses the enumerator's value as the row number, so a new quantity needs its row at the
// same position here as in Quantity.
constexpr QuantityText kQuantityTexts[] = {
    {"距離", "km"},   {"給油量", "㍑"}, {"燃費", "km/㍑"}, {"速さ", "km/h"}, {"時間", "分"},
    {"時間", "時間"}, {"距離", "mile"}, {"速さ", "knot"},  {"量", "gallon"}, {"所要時間", "時:分"},
};

static_assert(std::size(kQuantityTexts) == static_cast<std::size_t>(kTravelTime) + 1,
              "the table names every quantity, in the order of Quantity");

// The tolerance is relative to b. Values moved by whole decades carry rounding errors, so an exact
// comparison could miss a mark that is labelled with the known value.
bool Same(Extended a, Extended b) { return std::fabs(a - b) <= 1e-9L * std::fabs(b); }

// A value to `digits` significant digits.
Extended Significant(Extended value, int digits) {
  // The unit is the power of ten of the last digit kept: 420 to one digit has unit 100 and gives
  // 400. The value must be positive because its logarithm is taken.
  const Extended unit = std::pow(10.0L, std::floor(Log10(value)) + 1 - digits);
  return std::round(value / unit) * unit;
}

// A number as set on the rule, and how it is read when the known value lies
// in another decade: "500 (50 と読む)".
std::string AsRead(Extended shown, Extended known) {
  if (Same(shown, known)) return NumberText(shown);
  return NumberText(shown) + " (" + NumberText(known) + " と読む)";
}

// A value of the slide's distance scale on the row that reads it as the known value.
std::string DistanceRowMark(Extended value, Extended known) {
  // The same mark reads as its value on row B and as a tenth of it on row A. Mark 4200 gives "(B)
  // 4200" for 4200 km and "(A) 420" for 420 km. For 42 km neither label fits, so the last line
  // gives "(A) 420 (42 と読む)".
  if (Same(known, value)) return "(B) " + NumberText(value);
  if (Same(known, value / 10)) return "(A) " + NumberText(value / 10);
  if (known >= LeftIndexOf(RuleScale::kDistance)) return "(B) " + AsRead(value, known);
  return "(A) " + AsRead(value / 10, known);
}

// The numbers for litres are a tenth of the body's values: body value 300 is written 30, and for 3
// litres it becomes "30 (3 と読む)".
std::string FuelMark(Extended value, Extended litres) { return "給油量 " + AsRead(value / 10, litres); }

// The body read as kilometres, with its two marked distances.
std::string BodyKilometres(Extended value, Extended km) {
  // The exact comparison with 100 and 150 works because Placings has already rounded values that
  // lie very close to a whole number.
  if (Same(value, km) && (value == 100 || value == 150)) return "(" + NumberText(value) + "km)";
  return AsRead(value, km);
}

// Any kind other than miles and knots yields "gallon", so call this for the three conversions
// only.
std::string_view ConversionMarkName(ProblemKind kind) {
  return kind == ProblemKind::kKmToMiles ? "mile" : kind == ProblemKind::kKmhToKnots ? "knot" : "gallon";
}

// An index's name, spaced from the particle that follows its closing bracket.
std::string Name(ProblemKind kind, IndexChoice index) { return std::string(IndexName(kind, index)) + " "; }

std::string SetStep(const StepFacts& f) {
  const Problem& p = f.problem;
  const RuleSetting& s = f.setting;
  switch (p.kind) {
    case ProblemKind::kEconomy:
      return "スライドの距離 " + DistanceRowMark(s.slide.value, p.known[0]) + " を本体の" +
             FuelMark(s.body.value, p.known[1]) + " に合わせる。";
    case ProblemKind::kDistance:
    case ProblemKind::kKmToMiles:
    case ProblemKind::kKmhToKnots:
    case ProblemKind::kLitresToGallons:
      return "スライドの燃費目盛りの " + AsRead(s.slide.value / 10, p.known[0]) + " を" + Name(p.kind, f.index) +
             "の下に合わせる。";
    case ProblemKind::kFuel:
      // Economy is the second known value here, unlike in the distance problem, where it is the
      // first.
      return "スライドの燃費目盛りの " + AsRead(s.slide.value / 10, p.known[1]) + " を" + Name(p.kind, f.index) +
             "の下に合わせる。";
    case ProblemKind::kTime:
      return "本体の目盛りを km と読み、スライドの (A) " + AsRead(s.slide.value / 10, p.known[1]) + " を本体の " +
             BodyKilometres(s.body.value, p.known[0]) + " に合わせる。";
    case ProblemKind::kMinutesToHours: return "スライドの (A) 100 を" + Name(p.kind, f.index) + "に合わせる。";
  }
  return {};
}

std::string ReadStep(const StepFacts& f) {
  const Problem& p = f.problem;
  const RuleSetting& s = f.setting;
  switch (p.kind) {
    case ProblemKind::kEconomy: return Name(p.kind, f.index) + "の下の燃費目盛りを読む。";
    case ProblemKind::kDistance:
      // The label factor is 0.1 for answers below 600 km, which are read on row A, and 1 from
      // there on, for row B.
      return std::string("本体の") + FuelMark(s.readAt.value, p.known[1]) + " の上のスライドの距離 " +
             (f.labelFactor < 1 ? "(A)" : "(B)") + " を読む。";
    case ProblemKind::kFuel:
      return "スライドの距離 " + DistanceRowMark(s.readAt.value, p.known[0]) +
             " の下の本体の給油量 (茶色の数字) を読む。";
    case ProblemKind::kTime:
      return Name(p.kind, f.index) +
             (f.index == IndexChoice::kLeft ? "の下の青い行で時間を読む。" : "の下の茶色の行で分を読む。");
    case ProblemKind::kMinutesToHours:
      return "本体の分の目盛り " + AsRead(s.readAt.value, p.known[0]) + " の上のスライドの (A) を読む。";
    case ProblemKind::kKmToMiles:
    case ProblemKind::kKmhToKnots:
    case ProblemKind::kLitresToGallons:
      return "緑の三角 (" + std::string(ConversionMarkName(p.kind)) + ") の下の燃費目盛りを読む。";
  }
  return {};
}

// The rough sum the point is placed by: "400 km ÷ 30 ㍑".
std::string RoughExpression(const Problem& rough) {
  const Extended a = rough.known[0];
  const Extended b = rough.known[1];
  switch (rough.kind) {
    case ProblemKind::kEconomy: return NumberText(a) + " km ÷ " + NumberText(b) + " ㍑";
    case ProblemKind::kDistance: return NumberText(a) + " km/㍑ × " + NumberText(b) + " ㍑";
    case ProblemKind::kFuel: return NumberText(a) + " km ÷ " + NumberText(b) + " km/㍑";
    case ProblemKind::kTime: return NumberText(a) + " km ÷ " + NumberText(b) + " km/h";
    case ProblemKind::kMinutesToHours: return NumberText(a) + " 分 ÷ 60";
    case ProblemKind::kKmToMiles: return NumberText(a) + " km ÷ 1.609";
    case ProblemKind::kKmhToKnots: return NumberText(a) + " km/h ÷ 1.852";
    case ProblemKind::kLitresToGallons: return NumberText(a) + " ㍑ ÷ 3.785";
  }
  return {};
}

std::string PointStep(const StepFacts& f) {
  Problem rough = f.problem;
  // Only the values the kind really has are rounded. An unused second value may be 0, and
  // Significant would take its logarithm.
  const std::size_t known = InfoOf(rough.kind).known.size();
  for (std::size_t i = 0; i < known; ++i) rough.known[i] = Significant(rough.known[i], 1);
  // TrueAnswer gives a travel time in minutes, while the rough sum of km ÷ km/h comes out in
  // hours.
  const bool time = rough.kind == ProblemKind::kTime;
  // A time is estimated in hours.
  const Extended estimate = time ? TrueAnswer(rough) / 60 : TrueAnswer(rough);
  const std::string_view unit = time ? "時間" : TextOf(InfoOf(rough.kind).answer).unit;
  std::string text = "小数点: " + RoughExpression(rough) + " はおよそ " + NumberText(Significant(estimate, 2)) + " " +
                     std::string(unit) + "。";
  // Counts the decades between the number written on the row and the answer. An economy of 1.4
  // read at mark 140 has unitsPerValue 0.01 and label factor 0.1, so the shift is -1 and the 14
  // read is divided by 10. Rounding removes the logarithm's error.
  const int shift = static_cast<int>(std::lround(Log10(f.setting.unitsPerValue / f.labelFactor)));
  // Under the slide's right end the maroon row gives the minutes as a number.
  const std::string what = !time ? "読んだ数" : f.index == IndexChoice::kLeft ? "読んだ時間" : "読んだ分";
  if (shift > 0) text += what + "を " + NumberText(std::pow(10.0L, shift)) + " 倍する。";
  if (shift < 0) text += what + "を " + NumberText(std::pow(10.0L, -shift)) + " 分の 1 にする。";
  if (shift == 0) text += what + "がそのまま答え。";
  return text;
}

}  // namespace

const QuantityText& TextOf(Quantity quantity) { return kQuantityTexts[static_cast<std::size_t>(quantity)]; }

std::string NumberText(Extended value) {
  char text[64];
  // Six significant digits without trailing zeros, so 2.50 becomes "2.5"; from a million upwards
  // the text changes to exponent form.
  std::snprintf(text, sizeof text, "%.6Lg", value);
  return text;
}

std::vector<std::string> StepTexts(const StepFacts& facts, const std::string& whyIndex) {
  // The order matters: RefusedText repeats only the first two steps, setting and reading.
  return {SetStep(facts), ReadStep(facts), whyIndex, PointStep(facts)};
}

std::string_view IndexName(ProblemKind kind, IndexChoice index) {
  const bool left = index == IndexChoice::kLeft;
  switch (kind) {
    // For a time the index lies on the slide, because the body is read as kilometres.
    case ProblemKind::kTime: return left ? "スライドの左端の 60 (6|00)" : "スライドの右端の 600 (6|000)";
    case ProblemKind::kMinutesToHours: return left ? "本体の 1:00 (60)" : "本体の 10:00 (600)";
    default: return left ? "左の赤い三角 (60)" : "右の赤い三角 (km/㍑)";
  }
}

std::string_view FaultText(SettingFault fault) {
  switch (fault) {
    case SettingFault::kNone: break;
    case SettingFault::kOutsideTravel: return "スライドを引き出せる範囲を越える";
    case SettingFault::kMarkOffScale: return "合わせる値が目盛りの外にある";
    case SettingFault::kMarkOutsideWindow: return "スライドの目盛りが窓の外に出る";
    case SettingFault::kAnswerOffScale: return "答えが目盛りの端の外に出る";
    case SettingFault::kAnswerOutsideWindow: return "答えが窓の外に出る";
  }
  return "読める";
}

std::string FirstIndexReason(ProblemKind kind, IndexChoice index) {
  // Solve also comes here with the other index when it noted no fault for the first one.
  return "まず" + Name(kind, index) + "を使う: 答えがそこで目盛りの中に出る。";
}

std::string OtherIndexReason(ProblemKind kind, IndexChoice tried, SettingFault fault, IndexChoice chosen) {
  return Name(kind, tried) + "では" + std::string(FaultText(fault)) + "。そこで" + Name(kind, chosen) + "を使う。";
}

std::string NotAPositiveNumberText(Quantity quantity) {
  // The value itself is left out, as it may be zero, negative or not finite.
  return std::string(TextOf(quantity).name) + "が正の数ではないので、計算尺には合わせられない。";
}

std::string TooManyDecadesText(Quantity quantity, Extended value, int decades) {
  // The decades are a distance without direction: 0.0005 litres lies a factor of 12000 below the
  // scale's 6, which counts as 5.
  const QuantityText& text = TextOf(quantity);
  return std::string(text.name) + " " + NumberText(value) + " " + std::string(text.unit) + " は目盛りから " +
         std::to_string(decades) + " 桁離れていて、小数点を見当で決められない。";
}

std::string NoIndexText(ProblemKind kind, SettingFault left, SettingFault right) {
  // The left index is named first even for conversions, where the right one is tried first.
  return "どの指標でも読めない: " + Name(kind, IndexChoice::kLeft) + "では" + std::string(FaultText(left)) + "、" +
         Name(kind, IndexChoice::kRight) + "では" + std::string(FaultText(right)) + "。";
}

std::string AcceptedText(const std::string& typed, const std::string& shown) {
  return "正解: " + typed + " (計算尺の読み " + shown + ")";
}

std::string RefusedText(const std::string& typed, const std::string& shown, const std::vector<std::string>& steps) {
  std::string text = "違います: " + typed + "。計算尺の読みは " + shown + "。正しい合わせ方:";
  // The bound on steps.size() lets a shorter or empty list through without reading past its end.
  for (std::size_t i = 0; i < 2 && i < steps.size(); ++i) text += " " + steps[i];
  return text;
}

std::string ScoreText(int right, int tries) {
  return std::to_string(right) + " / " + std::to_string(tries) + " 問正解";
}

}  // namespace slide_rule
