/*
 * Turns elapsed time into a share of the way and that share into an eased position: 125 ms give
 * 0.25, eased to 0.15625.
 */
#include "window/SlideAnimation.h"

#include <algorithm>

namespace slide_rule {

Extended SlideAnimation::At(double fraction) const {
  if (fraction >= 1) return to_;
  const Extended t = std::max(0.0, fraction);
  const Extended eased = t * t * (3 - 2 * t);  // smoothstep: no jolt at either end
  return from_ + (to_ - from_) * eased;
}

double FractionOf(std::chrono::nanoseconds elapsed) {
  return std::min(1.0, std::chrono::duration<double>(elapsed) / kSlideAnimationTime);
}

}  // namespace slide_rule
