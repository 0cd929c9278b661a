// The window's printer steps: at start, printing, and what survives each failure.
#include <gtest/gtest.h>

#include "drawing/SlideRule.h"
#include "printing/access/PrintSlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"
#include "tools/trace/RecordingCanvas.h"

namespace slide_rule::testing {
namespace {

using State = ScriptedJob::State;

// Takes the printer by value, so the caller's copy stays as it was. The start case that uses it
// names P0 as the default while P0 is missing from the list, which makes the index lookup fail.
ScriptedPrinter Unlisted(ScriptedPrinter printer) {
  printer.listed = false;
  return printer;
}

// The default is the second printer and has its own paper, so boxes filled from the first printer
// would fail here.
TEST(ShowPrinterAtStart, ShowsNamesAndLeavesLandscapePending) {
  ScriptedPrinter second = StandardPrinter("P2");
  second.defaults.paperSize = "Letter";
  PrinterStack stack({StandardPrinter("P1"), second}, "P2");
  NameBoxes boxes;
  ShowPrinterAtStart(*stack.access, boxes.Boxes());
  EXPECT_EQ(boxes.printerName, "P2");
  EXPECT_EQ(boxes.paperSizeName, "レター 8.5 x 11 インチ");
  EXPECT_EQ(stack.access->GetOrientation(), kLandscape);
  // The two orientations differ on purpose: the access object already reports the requested
  // landscape, while the printer's applied settings stay portrait until something applies the
  // request.
  EXPECT_EQ(stack.printer->Settings().orientation, kPortrait);
  EXPECT_TRUE(stack.system->Jobs().empty());
}

// A failure at start: its message, and the boxes filled before it.
struct StartFailure {
  // Also the suffix of the test's name, so it has to be unique in the table and made of letters
  // and digits.
  const char* name;
  std::vector<ScriptedPrinter> printers;
  // Without a value the system has no default printer. A name may also be one that the list lacks.
  std::optional<std::string> defaultPrinter;
  // Edits the first printer before the system is built; null where the row needs no edit. A row
  // that sets it must have at least one printer, or `at(0)` throws outside the try block.
  std::function<void(ScriptedPrinter&)> change;
  std::string message;
  // Empty when the step fails before it shows the printer's name, otherwise that name.
  std::string printerBox;
};

class ShowPrinterAtStartFailure : public ::testing::TestWithParam<StartFailure> {};

// Compares the message only, through `std::exception`; the type raised is not checked here. The
// paper box is filled last, so it is empty in each row.
TEST_P(ShowPrinterAtStartFailure, LeavesLaterBoxesEmpty) {
  const StartFailure& c = GetParam();
  std::vector<ScriptedPrinter> printers = c.printers;
  if (c.change) c.change(printers.at(0));
  PrinterStack stack(printers, c.defaultPrinter);
  NameBoxes boxes;
  try {
    ShowPrinterAtStart(*stack.access, boxes.Boxes());
    // Records the failure without leaving the test, so the box checks below still run and show how
    // far the step got.
    ADD_FAILURE() << "nothing raised";
  } catch (const std::exception& e) {
    EXPECT_EQ(e.what(), c.message);
  }
  EXPECT_EQ(boxes.printerName, c.printerBox);
  EXPECT_EQ(boxes.paperSizeName, "");
}

// The expected boxes fix the order of the steps. A printer without orientation fails with an empty
// printer box, so landscape is requested before the name is shown; the three paper failures leave
// "P1", so the name is shown before the paper is looked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPrinterAtStartFailure,
    ::testing::Values(
        StartFailure{"NoPrinters", {}, std::nullopt, nullptr, "TNkPrinter.CheckNoPrinter: No Printer", ""},
        StartFailure{
            "NoDefault", {StandardPrinter("P1")}, std::nullopt, nullptr, "デフォルト プリンタが存在しません", ""},
        StartFailure{"DefaultNotListed",
                     {StandardPrinter("P1"), Unlisted(StandardPrinter("P0"))},
                     "P0",
                     nullptr,
                     "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal",
                     ""},
        StartFailure{"NoOrientation",
                     {StandardPrinter("P1")},
                     "P1",
                     [](ScriptedPrinter& p) { p.defaults.orientation.reset(); },
                     "TNkPrinter.SetOrientation: Orientation is not Supported",
                     ""},
        StartFailure{"NoPaperSize",
                     {StandardPrinter("P1")},
                     "P1",
                     [](ScriptedPrinter& p) { p.defaults.paperSize.reset(); },
                     "TNkPrinter.GetPaperSizeIndex: PaperSize is not Supported",
                     "P1"},
        StartFailure{"NoPapers",
                     {StandardPrinter("P1")},
                     "P1",
                     [](ScriptedPrinter& p) { p.papers.clear(); },
                     "TNkPrinter.GetPaperSizeIndex: No Papersize Info Available",
                     "P1"},
        StartFailure{"PaperNotListed",
                     {StandardPrinter("P1")},
                     "P1",
                     [](ScriptedPrinter& p) { p.defaults.paperSize = "B5"; },
                     "TNkPrinter.GetPaperSizeIndex: Cannot Get Paper Index",
                     "P1"}),
    RowName());

// The page that DrawSlideRule would draw at this width and resolution.
std::vector<CanvasOp> SheetOps(int width, int pixelsPerInch) {
  // The expected operations come from the same drawing routine that printing uses. Comparing with
  // them checks the width and resolution handed to the drawing, not the drawing itself.
  RecordingCanvas canvas(pixelsPerInch);
  DrawSlideRule(canvas, width, false);
  return canvas.Ops();
}

// Landscape turns the page, so the printable width is the portrait height: 2830 x 4090 in portrait
// gives a page 4090 wide. A sheet drawn at 2830, or at another resolution than 360, would record
// other operations.
TEST(PrintSlideRule, OneLandscapePageAtThePrintableWidth) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.pixelsPerInch = 360;
  p.portraitWidth = 2830;
  p.portraitHeight = 4090;
  PrinterStack stack({p}, "P1");
  PrintSlideRule(*stack.access);
  const auto& jobs = stack.system->Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].state, State::Submitted);
  EXPECT_EQ(jobs[0].title, "Vorodi 2000");
  EXPECT_EQ(jobs[0].settings, (PrinterSettings{kLandscape, "A4", "Auto"}));
  EXPECT_EQ(jobs[0].pageWidth, 4090);
  EXPECT_EQ(jobs[0].ops, SheetOps(4090, 360));
  EXPECT_FALSE(stack.printer->Printing());
}

TEST(PrintSlideRule, TwiceAfterStart) {
  PrinterStack stack;
  NameBoxes boxes;
  ShowPrinterAtStart(*stack.access, boxes.Boxes());
  int validations = 0;
  // The comparison yields a bool, so each "Validate" call adds 1 and other calls add 0. The hook
  // is set after the start step, so calls made there are not counted.
  stack.system->onCall = [&](const std::string& call) { validations += call == "Validate"; };
  PrintSlideRule(*stack.access);
  EXPECT_EQ(validations, 1);  // the landscape pending since start
  PrintSlideRule(*stack.access);
  EXPECT_EQ(validations, 1);  // already landscape: straight to the job
  const auto& jobs = stack.system->Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (const ScriptedJob& job : jobs) {
    EXPECT_EQ(job.state, State::Submitted);
    EXPECT_EQ(job.title, "Vorodi 2000");
    EXPECT_EQ(job.settings.orientation, kLandscape);
    // The second sheet must repeat the first operation for operation; for the first job this
    // compares it with itself.
    EXPECT_EQ(job.ops, jobs[0].ops);
  }
}

// The same B5 setup makes the start step fail with "Cannot Get Paper Index". Printing succeeds
// because it needs no position in the paper list, only the orientation.
TEST(PrintSlideRule, PaperMissingFromTheListDoesNotStopPrinting) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.defaults.paperSize = "B5";
  PrinterStack stack({p}, "P1");
  PrintSlideRule(*stack.access);
  EXPECT_EQ(stack.system->CountJobs(State::Submitted), 1);
}

// A failure before the job: no job, and nothing sent to the driver.
struct FailureBeforeJob {
  const char* name;
  std::vector<ScriptedPrinter> printers;
  std::optional<std::string> defaultPrinter;
  // Gets the print call to run and returns the verdict. The expected exception type is a template
  // argument of `Fails`, which a table cannot hold as data, so each row wraps its own check in a
  // function.
  std::function<::testing::AssertionResult(const std::function<void()>&)> fails;
};

class PrintSlideRuleFailure : public ::testing::TestWithParam<FailureBeforeJob> {};

// No "Validate" call means that the failure came before the landscape settings were submitted for
// checking, so a failed print leaves the driver untouched as well as the job list.
TEST_P(PrintSlideRuleFailure, StartsNoJob) {
  const FailureBeforeJob& c = GetParam();
  PrinterStack stack(c.printers, c.defaultPrinter);
  int validations = 0;
  stack.system->onCall = [&](const std::string& call) { validations += call == "Validate"; };
  EXPECT_TRUE(c.fails([&] { PrintSlideRule(*stack.access); }));
  EXPECT_TRUE(stack.system->Jobs().empty());
  EXPECT_EQ(validations, 0);
}

// Alters a copy while the table is being built, since these rows have no edit function like the
// one in the start failures.
ScriptedPrinter WithoutOrientation(ScriptedPrinter printer) {
  printer.defaults.orientation.reset();
  return printer;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintSlideRuleFailure,
                         ::testing::Values(FailureBeforeJob{"NoDefault",
                                                            {StandardPrinter("P1")},
                                                            std::nullopt,
                                                            [](const std::function<void()>& print) {
                                                              return Fails<EPrinter>(
                                                                  print, "デフォルト プリンタが存在しません");
                                                            }},
                                           FailureBeforeJob{"NoPrinters",
                                                            {},
                                                            std::nullopt,
                                                            [](const std::function<void()>& print) {
                                                              return Fails<ENkPrinterNoPrinter>(
                                                                  print, "TNkPrinter.CheckNoPrinter: No Printer");
                                                            }},
                                           FailureBeforeJob{
                                               "NoOrientation",
                                               {WithoutOrientation(StandardPrinter("P1"))},
                                               "P1",
                                               [](const std::function<void()>& print) {
                                                 return Fails<ENkPrinterNotSupported>(
                                                     print, "TNkPrinter.SetOrientation: Orientation is not Supported");
                                               }}),
                         RowName());

// The landscape is applied before the job is opened, and a rejected job does not roll it back. The
// printer must also not be left marked as printing, or the second print would be refused.
TEST(PrintSlideRule, RejectedJobKeepsTheAppliedLandscape) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.rejectsJobs = true;
  PrinterStack stack({p}, "P1");
  EXPECT_TRUE(Fails<EPrinter>([&] { PrintSlideRule(*stack.access); }, "選択したプリンタは有効ではありません"));
  EXPECT_EQ(stack.printer->Settings().orientation, kLandscape);
  EXPECT_FALSE(stack.printer->Printing());
  // Only the rejection is lifted. Printing again through the same objects shows that the failed
  // attempt left nothing behind that blocks a new job.
  stack.system->Find("P1").rejectsJobs = false;
  PrintSlideRule(*stack.access);
  EXPECT_EQ(stack.system->CountJobs(State::Submitted), 1);
}

// A drawing that fails at its first, second or a late operation.
class PrintSlideRuleDrawingFailure : public ::testing::TestWithParam<int> {};

// The parameter counts operations from 1, and the failing one is not recorded: failing at 1 leaves
// 0 operations in the job, at 2 leaves 1, at 500 leaves 499.
TEST_P(PrintSlideRuleDrawingFailure, CancelsTheJobAndTheNextPrintWorks) {
  const int failAt = GetParam();
  PrinterStack stack;
  stack.system->failDrawingAtOp = failAt;
  try {
    PrintSlideRule(*stack.access);
    ADD_FAILURE() << "nothing raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "scripted drawing failure");
  }
  // By the time the exception reaches the caller the job must be closed already; the caller has no
  // cleanup of its own to do.
  EXPECT_FALSE(stack.printer->Printing());
  ASSERT_EQ(stack.system->Jobs().size(), 1u);
  EXPECT_EQ(stack.system->Jobs()[0].state, State::Cancelled);
  EXPECT_EQ(stack.system->Jobs()[0].ops.size(), static_cast<std::size_t>(failAt - 1));

  // The cancelled job stays in the list, so the next print is the second entry.
  stack.system->failDrawingAtOp.reset();
  PrintSlideRule(*stack.access);
  ASSERT_EQ(stack.system->Jobs().size(), 2u);
  EXPECT_EQ(stack.system->Jobs()[1].state, State::Submitted);
}

// The sheet must have at least 500 operations for the last row to fail at all; with fewer, the
// print would succeed and the test would report that nothing was raised.
INSTANTIATE_TEST_SUITE_P(Operations, PrintSlideRuleDrawingFailure, ::testing::Values(1, 2, 500),
                         [](const ::testing::TestParamInfo<int>& row) { return "AtOp" + std::to_string(row.param); });

TEST(PrintSlideRule, PrintersGoneDuringTheJobCancelIt) {
  PrinterStack stack;
  stack.system->onCall = [&](const std::string& call) {
    // The check for an open job spares the lookups made before it, which would otherwise fail
    // without a job to cancel. The list is emptied only when it is asked for while the page is
    // being printed.
    if (call == "PrinterNames" && stack.printer->Printing()) stack.system->printers.clear();
  };
  EXPECT_TRUE(
      Fails<ENkPrinterNoPrinter>([&] { PrintSlideRule(*stack.access); }, "TNkPrinter.CheckNoPrinter: No Printer"));
  EXPECT_EQ(stack.system->CountJobs(State::Cancelled), 1);
  EXPECT_FALSE(stack.printer->Printing());
}

TEST(PrintSlideRule, SecondPrintDuringAJobFailsAndLeavesTheFirstAlone) {
  // While a job is open, the window may run the print handler again.
  PrinterStack stack;
  // Stays empty if the hook never gets to its nested print, and the comparison with the expected
  // message then fails.
  std::string nested;
  bool once = false;
  stack.system->onCall = [&](const std::string& call) {
    // Waits for an open job, since a nested print before that would be an ordinary one, and acts a
    // single time.
    if (call != "PrinterNames" || !stack.printer->Printing() || once) return;
    // Set before the nested print, which may ask for the printer names itself while the outer job
    // is still open and would then enter this branch again without end.
    once = true;
    try {
      PrintSlideRule(*stack.access);
      nested = "nothing raised";
    } catch (const std::exception& e) {
      // Caught inside the hook, because an exception that left it would pass into the outer print
      // and disturb the job that must survive.
      nested = e.what();
    }
  };
  PrintSlideRule(*stack.access);
  EXPECT_EQ(nested, "現在印刷中です");
  // One job in all: the refused print must not open a second one, nor cancel or empty the first.
  ASSERT_EQ(stack.system->Jobs().size(), 1u);
  EXPECT_EQ(stack.system->Jobs()[0].state, State::Submitted);
  EXPECT_FALSE(stack.system->Jobs()[0].ops.empty());
}

}  // namespace
}  // namespace slide_rule::testing
