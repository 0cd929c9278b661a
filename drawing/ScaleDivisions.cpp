/*
 * Answers questions about tick runs by walking them all, so their order does not matter.
 */
#include "drawing/ScaleDivisions.h"

namespace slide_rule {

int FinestDivision(std::span<const TickRun> runs, Extended value) {
  int finest = 0;
  for (const TickRun& run : runs) {
    if (value < run.first || value > run.last) continue;
    // On the body's divisions 120 gives 1, while 200 lies past the one-unit run and gives 5.
    if (finest == 0 || run.step < finest) finest = run.step;
  }
  return finest;
}

bool IsTick(std::span<const TickRun> runs, int value) {
  for (const TickRun& run : runs) {
    if (value >= run.first && value <= run.last && (value - run.first) % run.step == 0) return true;
  }
  return false;
}

}  // namespace slide_rule
