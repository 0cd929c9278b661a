#pragma once
// The slide's way to a setting: eased in and out over about half a second,
// so the eye follows where it goes, and exactly at the setting at the end.

#include <chrono>

#include "drawing/SheetArithmetic.h"

namespace slide_rule {

inline constexpr std::chrono::milliseconds kSlideAnimationTime{500};

class SlideAnimation {
 public:
  SlideAnimation(Extended from, Extended to) : from_(from), to_(to) {}
  Extended To() const { return to_; }
  // The position after this much of the way (0 to 1); `to` itself from 1 on.
  Extended At(double fraction) const;

 private:
  Extended from_;
  Extended to_;
};

// The share of the animation's time gone after `elapsed`, at most 1.
double FractionOf(std::chrono::nanoseconds elapsed);

}  // namespace slide_rule
