#pragma once
// The print system over CUPS (the scheduler named by CUPS_SERVER or the
// client configuration): queues as printers, PPD options as papers and
// sources, and jobs drawn into a private PDF that is submitted at Submit.
#include <memory>

#include "output/printing/PrintSystem.h"

namespace slide_rule {

std::unique_ptr<PrintSystem> MakeCupsPrintSystem();

}  // namespace slide_rule
