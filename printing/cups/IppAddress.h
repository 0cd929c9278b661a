#pragma once
// A printer reached by its address (an ipp:// or ipps:// URI, as Linux print
// dialogs take one) rather than through a scheduler's queue: its requests go
// through a CupsSession of its own, under the scheduler's rules.

#include <string>

#include "printing/cups/CupsSession.h"

namespace slide_rule {

// The name is a printer's address, not a queue's name.
bool IsPrinterAddress(const std::string& name);

// What the printer of `session` says of itself: every attribute,
// media-col-database among them. Throws EPrinter when it cannot be reached
// or answers no attributes.
Ipp PrinterAttributes(CupsSession& session);

}  // namespace slide_rule
