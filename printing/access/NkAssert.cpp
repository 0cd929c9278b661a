/*
 * Turns a failed consistency check into an EAssertionFailed exception whose text names the source
 * file and line.
 */
#include "printing/access/NkAssert.h"

namespace slide_rule {

std::string AssertionMessage(const std::string& message, const std::string& file, int line) {
  return message + " (" + file + ", " + std::to_string(line) + " 行)";
}

void FailAssertion(const char* file, int line) {
  throw EAssertionFailed(AssertionMessage("Assertion failure", file, line));
}

}  // namespace slide_rule
