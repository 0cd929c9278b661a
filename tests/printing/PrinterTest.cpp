// The printer object: current printer, applied settings, one job at a time,
// and a change of the system's printers.
#include <gtest/gtest.h>

#include "printing/access/PrinterErrors.h"
#include "tests/printing/PrinterTestSupport.h"

namespace slide_rule::testing {
namespace {

using State = ScriptedJob::State;

// These texts are handed to Fails, which compares the whole message with e.what(), so a changed
// character or space breaks the tests even when the right exception is raised.
constexpr const char* kNoDefault = "デフォルト プリンタが存在しません";
constexpr const char* kPrinting = "現在印刷中です";
constexpr const char* kInvalid = "選択したプリンタは有効ではありません";

// The default is deliberately the second printer in the list, and its settings differ from the
// standard ones in all three fields, so falling back to the first printer or to standard settings
// would show up here.
TEST(Printer, StartsOnTheDefaultPrinterWithItsSettings) {
  ScriptedPrinter second = StandardPrinter("P2");
  second.defaults = {kLandscape, "Letter", "Tray1"};
  PrinterStack stack({StandardPrinter("P1"), second}, "P2");
  EXPECT_EQ(stack.printer->PrinterName(), "P2");
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kLandscape, "Letter", "Tray1"}));
}

TEST(Printer, EveryUseWithoutADefaultPrinterFails) {
  PrinterStack stack({StandardPrinter("P1")}, std::nullopt);
  TPrinter& printer = *stack.printer;
  // The calls run on a printer object that has not yet found a printer, so each one has to hit the
  // missing default itself. The constructor must not throw, or the test would never get here.
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.PrinterName(); }, kNoDefault));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.Settings(); }, kNoDefault));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.ApplySettings({kLandscape, "A4", "Auto"}); }, kNoDefault));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.BeginDoc(); }, kNoDefault));
  EXPECT_FALSE(printer.Printing());
  // A default that appears later is taken at the next use.
  stack.system->defaultPrinter = "P1";
  EXPECT_EQ(printer.PrinterName(), "P1");
}

TEST(Printer, OneJobAtATime) {
  PrinterStack stack;
  TPrinter& printer = *stack.printer;
  printer.Title = "first";
  printer.BeginDoc();
  // Changing Title while a job is open must not rename that job: it was begun as "first", and the
  // recorded title is checked after EndDoc.
  printer.Title = "second";
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.BeginDoc(); }, kPrinting));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.ApplySettings({kLandscape, "A4", "Auto"}); }, kPrinting));
  // P1 exists and is already the current printer, so the refusal can come from the open job and
  // not from an unknown name.
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.SelectPrinter("P1", {kLandscape, "A4", "Auto"}); }, kPrinting));
  // The refused requests leave the open job alone.
  ASSERT_TRUE(printer.Printing());
  printer.EndDoc();
  ASSERT_EQ(stack.system->Jobs().size(), 1u);
  EXPECT_EQ(stack.system->Jobs()[0].title, "first");
  EXPECT_EQ(stack.system->Jobs()[0].state, State::Submitted);
  EXPECT_EQ(stack.system->Jobs()[0].settings, (PrinterSettings{kPortrait, "A4", "Auto"}));
  EXPECT_FALSE(printer.Printing());
}

TEST(Printer, AbortAndDestructionCancelTheJob) {
  PrinterStack stack;
  // Fetched before the teardown because the system is moved into TPrinter: once stack.printer is
  // reset, stack.system must not be used, and the results are read through this record instead.
  const auto jobs = stack.system->JobRecord();
  stack.printer->BeginDoc();
  stack.printer->GetCanvas().LineTo(10, 10);
  stack.printer->Abort();
  EXPECT_FALSE(stack.printer->Printing());
  stack.printer->Abort();  // nothing open: nothing to do
  stack.printer->BeginDoc();
  // The access layer is built on a reference to the printer, so it has to go before the printer
  // does.
  stack.access.reset();
  stack.printer.reset();
  ASSERT_EQ(jobs->size(), 2u);
  EXPECT_EQ((*jobs)[0].state, State::Cancelled);
  // The one LineTo stays in the record although the job was cancelled.
  EXPECT_EQ((*jobs)[0].ops.size(), 1u);
  EXPECT_EQ((*jobs)[1].state, State::Cancelled);
}

TEST(Printer, RejectedJobLeavesNothingOpen) {
  ScriptedPrinter rejecting = StandardPrinter("P1");
  rejecting.rejectsJobs = true;
  PrinterStack stack({rejecting}, "P1");
  EXPECT_TRUE(Fails<EPrinter>([&] { stack.printer->BeginDoc(); }, kInvalid));
  EXPECT_FALSE(stack.printer->Printing());
  // Unlike a cancelled job, which stays in the record, a job refused at its start is never
  // recorded.
  EXPECT_TRUE(stack.system->Jobs().empty());
}

TEST(Printer, PageAndCanvasFollowTheAppliedOrientation) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.pixelsPerInch = 300;
  p.portraitWidth = 2400;
  p.portraitHeight = 3400;
  PrinterStack stack({p}, "P1");
  TPrinter& printer = *stack.printer;
  printer.BeginDoc();
  EXPECT_EQ(printer.PageWidth(), 2400);
  EXPECT_EQ(printer.PageHeight(), 3400);
  EXPECT_EQ(printer.GetCanvas().FontPixelsPerInch(), 300);
  printer.EndDoc();
  // Applied between the two jobs, since settings are refused while one is open. Landscape swaps
  // the sides: 2400 x 3400 becomes 3400 x 2400.
  printer.ApplySettings({kLandscape, "A4", "Auto"});
  printer.BeginDoc();
  EXPECT_EQ(printer.PageWidth(), 3400);
  EXPECT_EQ(printer.PageHeight(), 2400);
  printer.EndDoc();
}

TEST(Printer, PageCanvasAndEndOutsideAJobFail) {
  PrinterStack stack;
  TPrinter& printer = *stack.printer;
  const std::string notPrinting = "プリンタは印刷中ではありません";
  // The stack has a valid default printer, so what fails here is the missing job. Abort, by
  // contrast, accepts having no job.
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.PageWidth(); }, notPrinting));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.GetCanvas(); }, notPrinting));
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.EndDoc(); }, notPrinting));
}

TEST(Printer, SettingsAreValidatedByTheDriver) {
  PrinterStack stack;
  // Each field is validated on its own: "Tabloid" falls back to "A4", while landscape and "Tray1"
  // are kept.
  stack.printer->ApplySettings({kLandscape, "Tabloid", "Tray1"});
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kLandscape, "A4", "Tray1"}));
  stack.system->printers.push_back(StandardPrinter("P2"));
  stack.printer->PrinterName();  // notices the new printer
  stack.printer->SelectPrinter("P2", {kPortrait, "A3", "Nowhere"});
  EXPECT_EQ(stack.printer->PrinterName(), "P2");
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kPortrait, "A3", "Auto"}));
}

TEST(Printer, TheChosenPrinterStaysWhenThePrintersOrTheDefaultChange) {
  PrinterStack stack({StandardPrinter("P1"), StandardPrinter("P2")}, "P1");
  TPrinter& printer = *stack.printer;
  printer.SelectPrinter("P2", {kLandscape, "A3", "Auto"});
  // Read after SelectPrinter, so the later comparison covers just the new printer and the new
  // default.
  const unsigned chosen = printer.Generation();

  stack.system->printers.push_back(StandardPrinter("P3"));
  stack.system->defaultPrinter = "P3";
  EXPECT_EQ(printer.PrinterName(), "P2");
  EXPECT_EQ(printer.Settings(), (PrinterSettings{kLandscape, "A3", "Auto"}));
  EXPECT_EQ(printer.Generation(), chosen);
  printer.BeginDoc();
  printer.EndDoc();
  EXPECT_EQ(stack.system->Jobs().back().printer, "P2");
  EXPECT_EQ(stack.system->Jobs().back().settings.paperSize, "A3");
}

TEST(Printer, AJobForAPrinterThatHasGoneFails) {
  PrinterStack stack({StandardPrinter("P1"), StandardPrinter("P2")}, "P1");
  TPrinter& printer = *stack.printer;
  printer.SelectPrinter("P2", {kLandscape, "A3", "Auto"});
  // Removes P2, the last in the list and the one selected.
  stack.system->printers.pop_back();
  EXPECT_TRUE(Fails<EPrinter>([&] { printer.BeginDoc(); }, kInvalidPrinterMessage));
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(stack.system->Jobs().empty());
  // The selection does not fall back to P1, although P1 is still present and the default.
  EXPECT_EQ(printer.PrinterName(), "P2");
}

}  // namespace
}  // namespace slide_rule::testing
