#include "window/EventDispatch.h"

#include <cstdio>

#include "window/ErrorBox.h"

namespace slide_rule {

void HandleException(std::exception_ptr failure) noexcept {
  std::string message;
  try {
    message = FailureMessage(failure);
    ShowErrorBox(message);
  } catch (...) {
    // Not even the box could be shown (no memory left for it): the message
    // still reaches the terminal, and the program runs on.
    std::fprintf(stderr, "%s\n", message.empty() ? "Error" : message.c_str());
  }
}

}  // namespace slide_rule
