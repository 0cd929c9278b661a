#include "drawing/RuleScales.h"

#include <cstddef>

namespace slide_rule {
namespace {

std::string Whole(int value) { return std::to_string(value); }
std::string Tenths(int value) { return std::to_string(value / 10); }
std::string Hundreds(int value) { return std::to_string(value / 100); }
// Body values read as minutes.
std::string Hours(int minutes) { return std::to_string(minutes / 60) + ":00"; }
std::string Kilometres(int value) { return "(" + std::to_string(value) + "km)"; }

// The body scale, 60 to 600, hanging down from the window's bottom edge, with
// the blue hour row (values read as minutes, and 100 and 150 marked as
// kilometres) and the maroon fuel row (values / 10).
constexpr TickRun kHours[] = {{60, 600, 60}};
constexpr TickRun kKilometres[] = {{100, 150, 50}};
constexpr LabelRow kHourRow[] = {{kHours, 450, clBlue, Hours}, {kKilometres, 450, clBlue, Kilometres}};
// The fuel row labels the left index, which has no red tick, and every red tick.
constexpr TickRun kFuel[] = {{60, 60, 1}, {100, 600, 50}};
constexpr LabelRow kFuelRow[] = {{kFuel, 280, clMaroon, Tenths}};
constexpr TickDivision kBodyDivisions[] = {
    {{60, 600, 30}, 420, clBlack, 1, kHourRow},
    // The finest division: one unit up to 150, five units beyond.
    {{60, 150, 1}, 100, clBlack, 1},
    {{60, 600, 5}, 150, clBlack, 1},
    {{60, 600, 10}, 200, clBlack, 2},
    {{100, 600, 50}, 250, clRed, 3, kFuelRow},
};

// The slide's economy scale, 100 to 1000 (km/L times ten), hanging down, with
// small labels 11 to 35 between the hundreds in a smaller font.
constexpr TickRun kSmall[] = {{110, 190, 10}, {210, 290, 10}, {310, 350, 10}};
constexpr LabelRow kSmallRow[] = {{.at = kSmall, .row = 270, .color = clBlack, .text = Tenths, .fontHeight = 80}};
constexpr TickRun kHundreds[] = {{100, 1000, 100}};
constexpr LabelRow kRedRow[] = {{kHundreds, 330, clRed, Tenths}};
constexpr TickDivision kEconomyDivisions[] = {
    {{100, 250, 2}, 220, clBlack, 1},
    {{250, 500, 5}, 220, clBlack, 1},
    {{100, 1000, 10}, 250, clBlack, 1, kSmallRow},
    {{100, 1000, 50}, 250, clBlack, 2},
    {{100, 1000, 100}, 300, clRed, 3, kRedRow},
};

// The slide's distance scale, 600 to 6000, standing up from its foot, with
// row A (values / 10) and row B, the full number in gray with its leading
// digits over it in black, so that the trailing "00" stays gray. The left
// index is labelled without a long tick; above 3600 the labels thin out:
// 4500 and 5500 keep only their tick.
constexpr TickRun kDistanceLabelled[] = {{600, 600, 1}, {1000, 3500, 500}, {4000, 6000, 1000}};
constexpr LabelRow kDistanceRows[] = {
    {.at = kDistanceLabelled, .row = -550, .color = clGray, .text = Whole, .lead = Hundreds, .leadColor = clBlack},
    {.at = kDistanceLabelled, .row = -680, .color = clBlack, .text = Tenths}};
constexpr TickDivision kDistanceDivisions[] = {
    {{600, 1500, 10}, -250, clBlack, 1},
    {{600, 6000, 50}, -300, clBlack, 1},
    {{600, 6000, 100}, -350, clBlack, 2},
    {{1000, 6000, 500}, -400, clRed, 3, kDistanceRows},
};

constexpr ScaleDescription kScales[] = {
    {RuleScale::kBody, 60, false, 1650, kBodyDivisions},
    {RuleScale::kEconomy, 100, true, 4750, kEconomyDivisions},
    {RuleScale::kDistance, 600, true, 5900, kDistanceDivisions},
};

constexpr bool InScaleOrder() {
  for (std::size_t i = 0; i < std::size(kScales); ++i) {
    if (static_cast<std::size_t>(kScales[i].scale) != i) return false;
  }
  return true;
}
static_assert(InScaleOrder(), "the table lists the scales in the order of RuleScale");

}  // namespace

const ScaleDescription& DescriptionOf(RuleScale scale) { return kScales[static_cast<std::size_t>(scale)]; }

std::span<const ScaleDescription> RuleScales() { return kScales; }

Extended LeftIndexOf(RuleScale scale) { return DescriptionOf(scale).leftIndex; }

std::span<const TickDivision> TicksOf(RuleScale scale) { return DescriptionOf(scale).divisions; }

bool OnSlide(RuleScale scale) { return DescriptionOf(scale).onSlide; }

}  // namespace slide_rule
