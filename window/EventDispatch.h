#pragma once
// How the window's event handlers are run: a failure that leaves a handler
// (any exception, out of memory included) ends that handler, is shown in the
// error box, and the program runs on. Handlers themselves catch nothing.

#include <exception>
#include <string>
#include <utility>

#include "command/FailureMessage.h"

namespace slide_rule {

// Reports the failure in the error box; never throws.
void HandleException(std::exception_ptr failure) noexcept;

// Runs one event handler; the one place where failures of handlers are caught.
template <class Handler>
void Dispatch(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

}  // namespace slide_rule
