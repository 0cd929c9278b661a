#include "window/EventDispatch.h"

#include <cstdio>
#include <new>

#include "window/ErrorBox.h"

namespace slide_rule {

std::string FailureMessage(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "メモリが不足しています";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "不明な例外が発生しました";
  }
}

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
