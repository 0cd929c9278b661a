#pragma once
// The divisions of the sheet's three logarithmic scales: the runs of ticks
// each scale is drawn with, and what a reader takes from them.

#include <span>

#include "drawing/SheetArithmetic.h"

namespace slide_rule {

// A tick at every value first, first + step, ..., last (both ends included).
struct TickRun {
  int first;
  int last;
  int step;
};

// The body scale 60 to 600: every unit up to 150, every 5 and every 10.
inline constexpr TickRun kBodyUnitTicks{60, 150, 1};
inline constexpr TickRun kBodyFiveTicks{60, 600, 5};
inline constexpr TickRun kBodyTenTicks{60, 600, 10};
inline constexpr TickRun kBodyTicks[] = {kBodyUnitTicks, kBodyFiveTicks, kBodyTenTicks};

// The slide's distance scale 600 to 6000.
inline constexpr TickRun kDistanceTenTicks{600, 1500, 10};
inline constexpr TickRun kDistanceFiftyTicks{600, 6000, 50};
inline constexpr TickRun kDistanceHundredTicks{600, 6000, 100};
inline constexpr TickRun kDistanceTicks[] = {kDistanceTenTicks, kDistanceFiftyTicks, kDistanceHundredTicks};

// The slide's economy scale 100 to 1000.
inline constexpr TickRun kEconomyTwoTicks{100, 250, 2};
inline constexpr TickRun kEconomyFiveTicks{250, 500, 5};
inline constexpr TickRun kEconomyTenTicks{100, 1000, 10};
inline constexpr TickRun kEconomyFiftyTicks{100, 1000, 50};
inline constexpr TickRun kEconomyHundredTicks{100, 1000, 100};
inline constexpr TickRun kEconomyTicks[] = {kEconomyTwoTicks, kEconomyFiveTicks, kEconomyTenTicks, kEconomyFiftyTicks,
                                            kEconomyHundredTicks};

// The step of the finest run that spans the value: the interval between the
// two ticks around it. 0 outside every run.
int FinestDivision(std::span<const TickRun> runs, Extended value);

// Whether one of the runs draws a tick at the value.
bool IsTick(std::span<const TickRun> runs, int value);

}  // namespace slide_rule
