#pragma once
// The sheet printed: the window's step on "印刷", one action on the print
// system, which it asks once; any failure leaves as an exception.

namespace slide_rule {

class TNkPrinter;

// Applies landscape and prints the whole sheet as one job titled
// kProgramTitle, as wide as the printable area allows. A failure after the
// job has begun cancels the job before it leaves.
void PrintSlideRule(TNkPrinter& printer);

}  // namespace slide_rule
