#pragma once
// Internal consistency checks of the printer-access layer. A failed check is
// reported, not fatal: the user sees where it failed and the program runs on.
#include <string>

#include "printing/access/PrinterErrors.h"

namespace slide_rule {

// "%s (%s, %d 行)": the message, the source file's name and the line.
std::string AssertionMessage(const std::string& message, const std::string& file, int line);

[[noreturn]] void FailAssertion(const char* file, int line);

}  // namespace slide_rule

#define NK_ASSERT(condition)                                                \
  do {                                                                      \
    if (!(condition)) ::slide_rule::FailAssertion(__FILE_NAME__, __LINE__); \
  } while (false)
