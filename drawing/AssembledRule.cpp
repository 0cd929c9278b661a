#include "drawing/AssembledRule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>

namespace slide_rule {
namespace {

// The smallest step of 1, 2 or 5 times a power of ten that is at least `least`.
Extended StepAtLeast(Extended least) {
  const Extended decade = std::pow(10.0L, std::floor(std::log10(least)));
  for (const Extended factor : {1.0L, 2.0L, 5.0L}) {
    // A hair of slack, so that a least step of exactly 0.2 is not taken for more.
    if (factor * decade >= least * (1 - 1e-12L)) return factor * decade;
  }
  return 10 * decade;
}

// The coarsest step of 1, 2 or 5 times a power of ten, no coarser than
// `resolution`, of which the tick's value is a multiple: the reading then
// shows the tick as it is labelled.
Extended StepShowing(int tick, Extended resolution) {
  Extended step = resolution;
  for (;;) {
    const Extended multiple = tick / step;
    if (std::fabs(multiple - std::round(multiple)) < 1e-9L * std::max<Extended>(1, multiple)) return step;
    const Extended decade = std::pow(10.0L, std::floor(std::log10(step) + 1e-12L));
    const Extended factor = std::round(step / decade);
    step = factor == 5 ? 2 * decade : factor == 2 ? decade : decade / 2;
  }
}

// The tick drawn in column x of the scale whose value lies nearest the
// column's own value, if one is drawn there.
std::optional<int> TickDrawnAt(const LogScale& scale, std::span<const TickDivision> runs, int x, Extended value) {
  std::optional<int> nearest;
  const auto consider = [&](int tick) {
    if (scale.X(tick) != x) return;
    if (!nearest || std::fabs(std::log(tick / value)) < std::fabs(std::log(*nearest / value))) nearest = tick;
  };
  for (const TickRun& run : runs) {
    // The run's tick at or below the value, then outwards either way while
    // the ticks still stand in the column.
    const auto steps = static_cast<int>(std::floor((value - run.first) / run.step));
    const int below = run.first + std::clamp(steps, -1, (run.last - run.first) / run.step) * run.step;
    for (int tick = below; tick >= run.first && scale.X(tick) >= x; tick -= run.step) consider(tick);
    for (int tick = below + run.step; tick <= run.last && scale.X(tick) <= x; tick += run.step) consider(tick);
  }
  return nearest;
}

// Decimals that show a multiple of the resolution exactly.
int DecimalsFor(Extended resolution) {
  return std::max(0, static_cast<int>(std::ceil(-std::log10(resolution) - 1e-9L)));
}

std::string Reading(const ScaleReading& reading, Extended per) {
  if (!reading.onScale) return "—";
  return FormatReading(reading.value * per, reading.resolution * per);
}

}  // namespace

Extended ClampSlidePosition(Extended position) { return std::clamp<Extended>(position, -kSlideTravel, kSlideTravel); }

Extended StepByBodyTick(Extended position, int direction) {
  // The body value under the slide's left index, brought into the decade from
  // the body's left index (60) to its right index.
  const int low = DescriptionOf(RuleScale::kBody).leftIndex;
  const int high = 10 * low;
  Extended value = low * std::pow(10.0L, position / kDecade);
  int decades = 0;
  while (value >= high * (1 - 1e-12L)) value /= 10, ++decades;
  while (value < low * (1 - 1e-12L)) value *= 10, --decades;
  const std::span<const TickDivision> ticks = TicksOf(RuleScale::kBody);
  int tick = 0;
  if (direction > 0) {
    tick = static_cast<int>(std::floor(value * (1 + 1e-12L))) + 1;
    while (!IsTick(ticks, tick)) ++tick;
  } else {
    tick = static_cast<int>(std::ceil(value * (1 - 1e-12L))) - 1;
    if (tick < low) tick += high - low, --decades;  // 59 lies below 60, as 590 below 600 one decade lower
    while (!IsTick(ticks, tick)) --tick;
  }
  const Extended target = tick * std::pow(10.0L, decades) / low;
  return ClampSlidePosition(Log10(target) * kDecade);
}

AssembledRule::AssembledRule(int width) : units_(width) {
  for (const ScaleDescription& scale : RuleScales()) scales_.emplace_back(units_, scale.leftIndex);
}

const LogScale& AssembledRule::ScaleOf(RuleScale scale) const { return scales_[static_cast<std::size_t>(scale)]; }

int AssembledRule::SlideShift(Extended position) const { return RoundHalfEven(position * units_.SheetScale()); }

Extended AssembledRule::PositionOfShift(int pixels) const {
  return units_.SheetScale() > 0 ? pixels / units_.SheetScale() : 0;
}

int AssembledRule::Column(RuleScale scale, Extended value, Extended position) const {
  const int x = ScaleOf(scale).X(value);
  return OnSlide(scale) ? x + SlideShift(position) : x;
}

ScaleReading AssembledRule::Read(RuleScale scale, int column, Extended position) const {
  if (OnSlide(scale) && (column < WindowLeft() || column >= WindowRight())) return {};
  const LogScale& logScale = ScaleOf(scale);
  const int x = OnSlide(scale) ? column - SlideShift(position) : column;
  const Extended low = LeftIndexOf(scale);
  const Extended high = 10 * low;
  // From the left index's tick to the right index's, as drawn.
  if (x < logScale.X(low) || x > logScale.X(high) || units_.SheetScale() <= 0) return {};
  const Extended value = std::clamp(logScale.ValueAt(x), low, high);
  const Extended perPixel = value * std::log(10.0L) / (kDecade * units_.SheetScale());
  const Extended tenthOfDivision = FinestDivision(TicksOf(scale), value) / 10.0L;
  const Extended resolution = StepAtLeast(std::max(tenthOfDivision, perPixel));
  // Where a pixel is worth more than a tenth of the division, the column's
  // value may round to a neighbour of the tick drawn in it.
  if (const std::optional<int> tick = TickDrawnAt(logScale, TicksOf(scale), x, value)) {
    return {true, static_cast<Extended>(*tick), StepShowing(*tick, resolution)};
  }
  return {true, value, resolution};
}

RuleReading AssembledRule::ReadAt(int column, Extended position) const {
  return {Read(RuleScale::kBody, column, position), Read(RuleScale::kEconomy, column, position),
          Read(RuleScale::kDistance, column, position)};
}

int FrontWidthToFit(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  const auto rows = [](int w) {
    const SheetUnits units(w);
    return units.ToPx(kMiddleFold) + 1 - units.ToPx(kBodyTopEdge);
  };
  // The front is 2021 sheet units high and one pixel: start there and walk down.
  int fitting =
      static_cast<int>(std::min<std::int64_t>(width, std::int64_t{height} * 10000 / (kMiddleFold - kBodyTopEdge) + 1));
  while (fitting > 0 && rows(fitting) > height) --fitting;
  return fitting;
}

std::string FormatReading(Extended value, Extended resolution) {
  const Extended rounded = std::round(value / resolution) * resolution;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", DecimalsFor(resolution), rounded);
  return text;
}

Extended MinuteStep(Extended resolution) { return std::max<Extended>(1, std::ceil(resolution - 1e-9L)); }

std::string FormatHours(Extended minutes, Extended resolution) {
  const Extended step = MinuteStep(resolution);
  const long total = std::lround(std::round(minutes / step) * step);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

std::vector<std::string> ReadoutLines(const RuleReading& reading) {
  const std::string hours =
      reading.body.onScale ? FormatHours(reading.body.value, reading.body.resolution) : std::string("—");
  return {"本尺 " + Reading(reading.body, 1), "給油量・分 " + Reading(reading.body, 0.1L) + "　時間 " + hours,
          "燃費 " + Reading(reading.economy, 0.1L) + " km/㍑",
          "距離 (A) " + Reading(reading.distance, 0.1L) + " (B) " + Reading(reading.distance, 1)};
}

std::string ReadoutLine(const RuleReading& reading) {
  std::string line;
  for (const std::string& part : ReadoutLines(reading)) line += (line.empty() ? "" : "　") + part;
  return line;
}

}  // namespace slide_rule
