#pragma once
// WaitUntil for widget tests: the event loop runs between polls, so that a
// resize or a posted paint reaches the widgets while the test waits for it.

#include <QTest>
#include <chrono>

#include "tests/support/WaitUntil.h"

namespace slide_rule {

template <typename Condition>
::testing::AssertionResult WaitWithEvents(Condition&& holds,
                                          std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  return WaitUntil(std::forward<Condition>(holds), bound, [] { QTest::qWait(10); });
}

}  // namespace slide_rule
