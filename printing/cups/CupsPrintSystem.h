#pragma once
// The print system over CUPS (the scheduler named by CUPS_SERVER or the
// client configuration): queues as printers, PPD options as papers and
// sources, and jobs drawn into an unnamed temporary PDF that is streamed to
// the queue at Submit.
#include <memory>

#include "printing/access/PasswordPrompt.h"
#include "printing/access/PrintSystem.h"

namespace slide_rule {

class Typeface;

// Jobs draw their texts in `face`, which must outlive the system. Without a
// prompt every request for a password is declined.
std::unique_ptr<PrintSystem> MakeCupsPrintSystem(Typeface& face, PasswordPrompt prompt = {});

}  // namespace slide_rule
