#pragma once
// Runs of values along a logarithmic scale, the ticks a scale is drawn with
// among them, and what a reader takes from them.

#include <concepts>
#include <span>

#include "drawing/SheetArithmetic.h"

namespace slide_rule {

// A tick at every value first, first + step, ..., last (both ends included).
struct TickRun {
  int first;
  int last;
  int step;

  constexpr bool Has(int value) const { return value >= first && value <= last && (value - first) % step == 0; }
};

// The step of the finest run that spans the value: the interval between the
// two ticks around it. 0 outside every run.
template <std::derived_from<TickRun> Run>
int FinestDivision(std::span<const Run> runs, Extended value) {
  int finest = 0;
  for (const TickRun& run : runs) {
    if (value < run.first || value > run.last) continue;
    if (finest == 0 || run.step < finest) finest = run.step;
  }
  return finest;
}

// Whether one of the runs draws a tick at the value.
template <std::derived_from<TickRun> Run>
bool IsTick(std::span<const Run> runs, int value) {
  for (const TickRun& run : runs) {
    if (run.Has(value)) return true;
  }
  return false;
}

}  // namespace slide_rule
