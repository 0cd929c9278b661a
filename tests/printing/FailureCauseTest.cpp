// Each reason a queue takes no job reaches the user as the invalid-printer
// message followed by its own cause: the queue's name and what is wrong,
// in the scheduler's own words where it gives any. The queues are made on a
// private scheduler (cups-fixture.sh's broken-ppds variant) by the row, the
// program's printer is set to one of them, and the row then does what
// breaks it before the print.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSlideRule.h"
#include "printing/access/Printer.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/printing/SchedulerControl.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule::testing {
namespace {

struct FailureRow {
  const char* name;
  std::string queue;
  bool made;          // a queue of the row's own, with the default queue's PPD
  std::string after;  // what the row does to the queue once it is the program's printer
  std::string cause;
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

void Admin(const std::string& command) { CommandOutput("PATH=/usr/sbin:$PATH " + command + " 2>&1"); }

class FailureCauseTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(FailureCauseTest, TheMessageNamesTheQueueAndItsCause) {
  const FailureRow& row = GetParam();
  if (row.made) {
    Admin("lpadmin -p " + row.queue + " -E -v file:///dev/null -P " +
          Quoted(SchedulerFolder() / "etc" / "ppd" / "SlideRulePDF.ppd"));
  }
  std::optional<NkPrinterInstance> instance(std::in_place, MakeCupsPrintSystem(testing::SheetFace()));
  instance->Printer().SelectPrinter(row.queue, {});
  if (!row.after.empty()) Admin(row.after);
  const auto before = QueueJobs(row.queue);
  EXPECT_TRUE(Fails<EPrinter>([&] { PrintSlideRule(instance->NkPrinter()); },
                              WithCause(kInvalidPrinterMessage, QueueCause(row.queue, row.cause))));
  EXPECT_FALSE(instance->Printer().Printing());
  EXPECT_TRUE(NewJobs(before, QueueJobs(row.queue)).empty());
  if (row.made) Admin("lpadmin -x " + row.queue + " || true");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailureCauseTest,
    ::testing::Values(
        FailureRow{"StoppedQueue", "Stopped", true, "cupsdisable -r 'paper jam' Stopped",
                   std::string(kQueueStoppedCause) + ": paper jam"},
        FailureRow{"RejectingQueue", "Rejecting", true, "cupsreject -r 'closed for the day' Rejecting",
                   std::string(kQueueRejectingCause) + ": closed for the day"},
        FailureRow{"RefusedPpd", "BrokenLowDpi", false, "", std::string(kUnusablePpdCause) + ": 1x1dpi"},
        FailureRow{"RefusedPaper", "BrokenNoPaper", false, "", std::string(kUnusablePpdCause) + ": Letter"},
        FailureRow{"NoWholeGrid", "BrokenGrid", false, "", std::string(kNoWholeGridCause) + ": 600x601dpi"},
        FailureRow{"QueueDeletedBetweenStartAndPrint", "Doomed", true, "lpadmin -x Doomed", kQueueGoneCause},
        // The scheduler itself turns the job away: a held job of 1 KB or
        // more has used the queue's quota of 1 KB a day.
        FailureRow{"JobRefusedByTheScheduler", "Refusing", true,
                   "lpadmin -p Refusing -o job-quota-period=86400 -o job-k-limit=1 && "
                   "lp -d Refusing -H hold -o document-format=text/plain "
                   "\"$SLIDE_RULE_CUPS_FOLDER/etc/ppd/SlideRulePDF.ppd\"",
                   "Quota limit reached."}),
    RowName());

}  // namespace
}  // namespace slide_rule::testing
