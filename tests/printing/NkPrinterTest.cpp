// The printer-access layer: the failure of every operation with its class
// and message, the pending settings, and the two name lists.
#include <gtest/gtest.h>

#include <regex>

#include "output/printing/NkAssert.h"
#include "output/printing/PrinterErrors.h"
#include "tests/printing/PrinterTestSupport.h"

namespace slide_rule::testing {
namespace {

using State = ScriptedJob::State;

// A system with one printer "P1", the default, changed by `change`.
PrinterStack OnePrinter(const std::function<void(ScriptedPrinter&)>& change) {
  ScriptedPrinter printer = StandardPrinter("P1");
  change(printer);
  return PrinterStack({printer}, "P1");
}

TEST(NkPrinterFailures, NoPrinterAtEveryCheckingOperation) {
  PrinterStack stack({}, std::nullopt);
  TNkPrinter& nk = *stack.access;
  const std::string message = "TNkPrinter.CheckNoPrinter: No Printer";
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"CheckNoPrinter", [&] { nk.CheckNoPrinter(); }},
      {"SetOrientation", [&] { nk.SetOrientation(kLandscape); }},
      {"GetOrientation", [&] { nk.GetOrientation(); }},
      {"GetIndex", [&] { nk.GetIndex(); }},
      {"PrinterNames", [&] { nk.PrinterNames(); }},
      {"GetPaperSizeIndex", [&] { nk.GetPaperSizeIndex(); }},
      {"GetPaperSizeNames", [&] { nk.GetPaperSizeNames(); }},
      {"PageSize", [&] { nk.PageSize(); }},
  };
  for (const auto& [name, operation] : operations)
    EXPECT_TRUE(Fails<ENkPrinterNoPrinter>(operation, message)) << name;
  // ApplySettings does not check: with nothing pending it does nothing.
  EXPECT_NO_THROW(nk.ApplySettings());
}

TEST(NkPrinterFailures, SettingsAndPapersTheDriverLacks) {
  const struct {
    const char* situation;
    std::function<void(ScriptedPrinter&)> printer;
    std::function<::testing::AssertionResult(TNkPrinter&)> check;
  } cases[] = {
      {"no orientation", [](ScriptedPrinter& p) { p.defaults.orientation.reset(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNotSupported>([&] { nk.SetOrientation(kLandscape); },
                                              "TNkPrinter.SetOrientation: Orientation is not Supported");
       }},
      {"no orientation", [](ScriptedPrinter& p) { p.defaults.orientation.reset(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNotSupported>([&] { nk.GetOrientation(); },
                                              "TNkPrinter.GetOrientation: Orientation is not Supported");
       }},
      {"no paper size", [](ScriptedPrinter& p) { p.defaults.paperSize.reset(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNotSupported>([&] { nk.GetPaperSizeIndex(); },
                                              "TNkPrinter.GetPaperSizeIndex: PaperSize is not Supported");
       }},
      {"no paper size", [](ScriptedPrinter& p) { p.defaults.paperSize.reset(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNotSupported>([&] { nk.GetPaperSizeNames(); },
                                              "TNkPrinter.GetPaperSizeNames: PaperSize is not Supported");
       }},
      {"no papers listed", [](ScriptedPrinter& p) { p.papers.clear(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNoInfo>([&] { nk.GetPaperSizeIndex(); },
                                        "TNkPrinter.GetPaperSizeIndex: No Papersize Info Available");
       }},
      {"no papers listed", [](ScriptedPrinter& p) { p.papers.clear(); },
       [](TNkPrinter& nk) {
         return Fails<ENkPrinterNoInfo>([&] { nk.GetPaperSizeNames(); },
                                        "TNkPrinter.GetPaperSizeNames: No Papersize Info Available");
       }},
      {"current paper not listed", [](ScriptedPrinter& p) { p.defaults.paperSize = "Custom.100x100mm"; },
       [](TNkPrinter& nk) {
         return Fails<ENKPrinterPaperSizeError>([&] { nk.GetPaperSizeIndex(); },
                                                "TNkPrinter.GetPaperSizeIndex: Cannot Get Paper Index");
       }},
  };
  for (const auto& c : cases) {
    PrinterStack stack = OnePrinter(c.printer);
    EXPECT_TRUE(c.check(*stack.access)) << c.situation;
  }
}

TEST(NkPrinterFailures, PaperNamesStillListedWhenTheCurrentPaperIsNot) {
  PrinterStack stack = OnePrinter([](ScriptedPrinter& p) { p.defaults.paperSize = "Custom.100x100mm"; });
  EXPECT_EQ(stack.access->GetPaperSizeNames().size(), 3u);
}

TEST(NkPrinterFailures, CurrentPrinterNotListed) {
  // The system's default is not among its usable printers.
  ScriptedPrinter unusable = StandardPrinter("P0");
  unusable.listed = false;
  PrinterStack stack({StandardPrinter("P1"), unusable}, "P0");
  EXPECT_TRUE(Fails<ENkPrinterIllegalIndex>([&] { stack.access->GetIndex(); },
                                            "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal"));
}

TEST(NkPrinterFailures, NoDefaultPrinter) {
  PrinterStack stack({StandardPrinter("P1"), StandardPrinter("P2")}, std::nullopt);
  TNkPrinter& nk = *stack.access;
  const std::string message = "デフォルト プリンタが存在しません";
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.SetOrientation(kLandscape); }, message));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.GetOrientation(); }, message));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.GetIndex(); }, message));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.GetPaperSizeIndex(); }, message));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.BeginDoc("Vorodi 2000"); }, message));
  // The printers are listed all the same.
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"P1", "P2"}));
}

TEST(NkPrinterFailures, JobCannotStart) {
  PrinterStack stack = OnePrinter([](ScriptedPrinter& p) { p.rejectsJobs = true; });
  EXPECT_TRUE(Fails<EPrinter>([&] { stack.access->BeginDoc("Vorodi 2000"); }, "選択したプリンタは有効ではありません"));
  EXPECT_FALSE(stack.printer->Printing());
}

TEST(NkPrinterFailures, ApplyingWhilePrintingKeepsTheChangeForLater) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  nk.SetOrientation(kLandscape);
  nk.BeginDoc("first");
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.ApplySettings(); }, "現在印刷中です"));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.BeginDoc("second"); }, "現在印刷中です"));
  nk.EndDoc();
  nk.ApplySettings();
  nk.BeginDoc("third");
  nk.EndDoc();
  const auto& jobs = stack.system->Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].settings.orientation, kPortrait);
  EXPECT_EQ(jobs[1].title, "third");
  EXPECT_EQ(jobs[1].settings.orientation, kLandscape);
}

TEST(NkPrinterFailures, AssertionFailureNamesFileAndLine) {
  EXPECT_EQ(AssertionMessage("Assertion failure", "NkPrinters.cpp", 57), "Assertion failure (NkPrinters.cpp, 57 行)");
  // A driver that drops the orientation it was given breaks the layer's
  // promise that the next job has it.
  PrinterStack stack = OnePrinter([](ScriptedPrinter& p) { p.dropsOrientation = true; });
  stack.access->SetOrientation(kLandscape);
  try {
    stack.access->ApplySettings();
    FAIL() << "nothing raised";
  } catch (const EAssertionFailed& e) {
    EXPECT_TRUE(std::regex_match(e.what(), std::regex(R"(Assertion failure \(NkPrinters\.cpp, [0-9]+ 行\))")))
        << e.what();
  }
}

// The pending settings, step by step through the state table.
TEST(NkPrinterPending, CopyIsTakenAtFirstUseAndHidesLaterAppliedChanges) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.GetOrientation(), kPortrait);  // unchanged copy now pending
  stack.printer->ApplySettings({kLandscape, "A4", "Auto"});
  EXPECT_EQ(nk.GetOrientation(), kPortrait);
  nk.DropPendingSettings();
  EXPECT_EQ(nk.GetOrientation(), kLandscape);
}

TEST(NkPrinterPending, SetOrientationIsSeenOnlyAfterApply) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  int validations = 0;
  stack.system->onCall = [&](const std::string& call) { validations += call == "Validate"; };

  nk.SetOrientation(kLandscape);  // changed copy
  EXPECT_EQ(nk.GetOrientation(), kLandscape);
  EXPECT_EQ(stack.printer->Settings().orientation, kPortrait);
  nk.BeginDoc("before apply");
  nk.EndDoc();

  nk.ApplySettings();  // none pending; applied landscape
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(stack.printer->Settings().orientation, kLandscape);
  nk.BeginDoc("after apply");
  nk.EndDoc();

  nk.ApplySettings();  // nothing pending: nothing happens
  nk.SetOrientation(kLandscape);  // same orientation: unchanged copy
  nk.ApplySettings();
  EXPECT_EQ(validations, 1);

  const auto& jobs = stack.system->Jobs();
  EXPECT_EQ(jobs[0].settings.orientation, kPortrait);
  EXPECT_EQ(jobs[1].settings.orientation, kLandscape);
  EXPECT_GT(jobs[1].pageWidth, jobs[1].pageHeight);
}

TEST(NkPrinterPending, ApplyKeepsThePaperAndSourceOfTheCopy) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.defaults = {kPortrait, "Letter", "Tray1"};
  PrinterStack stack({p}, "P1");
  stack.access->SetOrientation(kLandscape);
  stack.access->ApplySettings();
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kLandscape, "Letter", "Tray1"}));
}

TEST(NkPrinterPending, ChangeOfThePrintersKeepsTheChosenPrinterAndItsPendingCopy) {
  PrinterStack stack({StandardPrinter("P1"), StandardPrinter("P2")}, "P1");
  TNkPrinter& nk = *stack.access;
  stack.printer->SelectPrinter("P2", {kPortrait, "A3", "Auto"});
  nk.SetOrientation(kLandscape);
  stack.system->printers.push_back(StandardPrinter("P3"));
  stack.system->defaultPrinter = "P3";
  nk.ApplySettings();
  EXPECT_EQ(stack.printer->PrinterName(), "P2");
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kLandscape, "A3", "Auto"}));
  EXPECT_EQ(nk.GetIndex(), 1);
}

TEST(NkPrinterPending, ACurrentPrinterThatHasGoneStaysCurrent) {
  // Nothing silently takes its place: the name lists no longer offer it.
  PrinterStack stack({StandardPrinter("P1")}, "P1");
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.GetOrientation(), kPortrait);
  stack.system->printers = {StandardPrinter("P9")};
  stack.system->defaultPrinter = "P9";
  EXPECT_EQ(nk.GetOrientation(), kPortrait);
  EXPECT_TRUE(Fails<ENkPrinterIllegalIndex>([&] { nk.GetIndex(); },
                                            "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal"));
  EXPECT_EQ(stack.printer->PrinterName(), "P1");
}

TEST(NkPrinterOrientation, AnythingButPortraitReadsAsLandscape) {
  for (int applied : {kPortrait, kLandscape, 2, 3, -1}) {
    PrinterStack stack = OnePrinter([&](ScriptedPrinter& p) { p.defaults.orientation = applied; });
    EXPECT_EQ(stack.access->GetOrientation(), applied == kPortrait ? kPortrait : kLandscape) << applied;
  }
}

TEST(NkPrinterNames, PrintersAndPapersInTheSystemsOrder) {
  ScriptedPrinter twin = StandardPrinter("B");
  twin.papers = {{"A3", "A3"}, {"A4", "A4 first"}, {"A4", "A4 again"}};
  PrinterStack stack({StandardPrinter("b"), twin, StandardPrinter("B"), StandardPrinter("A")}, "B");
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"b", "B", "B", "A"}));
  EXPECT_EQ(nk.GetIndex(), 1);  // exact comparison, first match
  EXPECT_EQ(nk.GetPaperSizeNames(), (std::vector<std::string>{"A3", "A4 first", "A4 again"}));
  EXPECT_EQ(nk.GetPaperSizeIndex(), 1);
}

TEST(NkPrinterNames, ListsAreRefilledOnEachCall) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"P1"}));
  stack.system->printers.push_back(StandardPrinter("P2"));
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"P1", "P2"}));
  stack.system->Find("P1").papers.pop_back();
  EXPECT_EQ(nk.GetPaperSizeNames().size(), 2u);
}

TEST(NkPrinterInstance, OneGlobalInstanceAtATime) {
  EXPECT_THROW(NkPrinter(), std::logic_error);
  EXPECT_THROW(Printer(), std::logic_error);
  {
    NkPrinterInstance instance(std::make_unique<ScriptedPrintSystem>(std::vector{StandardPrinter("P1")}, "P1"));
    EXPECT_EQ(NkPrinter().GetIndex(), 0);
    EXPECT_EQ(Printer().PrinterName(), "P1");
    EXPECT_THROW(NkPrinterInstance second(std::make_unique<ScriptedPrintSystem>()), std::logic_error);
    EXPECT_EQ(Printer().PrinterName(), "P1");
  }
  EXPECT_THROW(NkPrinter(), std::logic_error);
}

}  // namespace
}  // namespace slide_rule::testing
