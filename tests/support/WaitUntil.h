#pragma once
// Waiting on a state, the way Qt's QTRY_* macros do: poll a condition until
// it holds or a bound has passed, doing the caller's idle work between polls
// (processing events where an event loop runs). When the bound passes, it
// waits as long again to tell whether the state came too late or never:
//
//   EXPECT_TRUE(WaitUntil([&] { return Done(); }, std::chrono::seconds(5)));
//   -> "not within 5000 ms; it held after 6210 ms: raise the bound"
//   -> "not within 5000 ms, nor in 5000 ms more"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace slide_rule {

inline void SleepBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

template <typename Condition>
::testing::AssertionResult WaitUntil(Condition&& holds, std::chrono::milliseconds bound,
                                     const std::function<void()>& idle = SleepBriefly) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start); };
  while (!holds()) {
    if (elapsed() >= 2 * bound) {
      return ::testing::AssertionFailure()
             << "not within " << bound.count() << " ms, nor in " << bound.count() << " ms more";
    }
    idle();
  }
  if (elapsed() <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not within " << bound.count() << " ms; it held after " << elapsed().count()
                                       << " ms: raise the bound";
}

}  // namespace slide_rule
