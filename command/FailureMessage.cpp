/*
 * Sorts a captured exception by rethrowing it.
 */
#include "command/FailureMessage.h"

#include <new>

namespace slide_rule {

std::string FailureMessage(std::exception_ptr failure) {
  try {
    // bad_alloc is itself a std::exception, so its handler must come first.
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "メモリが不足しています";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "不明な例外が発生しました";
  }
}

}  // namespace slide_rule
