#pragma once
// The text a user reads for a failure, the same in the error box and on a
// terminal.

#include <exception>
#include <string>

namespace slide_rule {

// The failure's own message; lack of memory and failures without a message
// get fixed texts.
std::string FailureMessage(std::exception_ptr failure);

}  // namespace slide_rule
