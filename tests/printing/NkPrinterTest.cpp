// The printer-access layer: the failure of every operation with its class
// and message, the pending settings, and the two name lists.
#include <gtest/gtest.h>

#include <regex>

#include "printing/access/NkAssert.h"
#include "printing/access/PrinterErrors.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

using State = ScriptedJob::State;

// A system with one printer "P1", the default, changed by `change`.
PrinterStack OnePrinter(const std::function<void(ScriptedPrinter&)>& change) {
  ScriptedPrinter printer = StandardPrinter("P1");
  // The change is made on the local printer before the stack is built, so the system starts out
  // with it. The lambda has finished by the time the function returns, which is why callers may
  // capture their own locals by reference.
  change(printer);
  return PrinterStack({printer}, "P1");
}

// There is neither a printer nor a default here, yet the rows for this system expect
// ENkPrinterNoPrinter. The check for printers must therefore come before the look-up of the
// current one.
PrinterStack NoPrinters() { return PrinterStack({}, std::nullopt); }
// With two printers the check for an empty system passes, so what fails is finding the current
// printer. That raises EPrinter with kNoDefault, not ENkPrinterNoPrinter.
PrinterStack NoDefault() { return PrinterStack({StandardPrinter("P1"), StandardPrinter("P2")}, std::nullopt); }
// An orientation that is absent counts as unsupported. That differs from an unusual value such as
// 2, which is present and reads as landscape.
PrinterStack NoOrientation() {
  return OnePrinter([](ScriptedPrinter& p) { p.defaults.orientation.reset(); });
}
// The list of papers is left as it was. Both paper operations still raise ENkPrinterNotSupported,
// so even the plain list of names depends on the driver having a paper setting.
PrinterStack NoPaperSize() {
  return OnePrinter([](ScriptedPrinter& p) { p.defaults.paperSize.reset(); });
}
// Only the list is emptied and the current paper stays set, so the check for a supported paper
// size passes and the failure is ENkPrinterNoInfo.
PrinterStack NoPapersListed() {
  return OnePrinter([](ScriptedPrinter& p) { p.papers.clear(); });
}
// The current paper is set and the list is not empty, but no entry matches it. Only the search for
// its index can fail, while the names remain available.
PrinterStack CurrentPaperNotListed() {
  return OnePrinter([](ScriptedPrinter& p) { p.defaults.paperSize = "Custom.100x100mm"; });
}
// The system's default is not among its usable printers.
PrinterStack CurrentPrinterNotListed() {
  // P0 stays in the system, so the default names a printer that exists. Being unlisted, it is
  // missing from the names that GetIndex searches, which gives ENkPrinterIllegalIndex and not the
  // EPrinter of a missing default.
  ScriptedPrinter unusable = StandardPrinter("P0");
  unusable.listed = false;
  return PrinterStack({StandardPrinter("P1"), unusable}, "P0");
}

// One operation on one system, and the exception it must raise.
struct Failure {
  const char* name;
  // A function and not a finished stack: the test body calls it, so each row runs on a system of
  // its own.
  PrinterStack (*system)();
  std::function<::testing::AssertionResult(TNkPrinter&)> fails;
};

// E cannot be deduced and has to be named at the call. The operation is a plain function pointer,
// so the lambdas in the table must capture nothing. The returned function holds the pointer and
// the message by value, because it is called long after the row was written.
template <typename E>
std::function<::testing::AssertionResult(TNkPrinter&)> Raises(void (*operation)(TNkPrinter&), std::string message) {
  return [operation, message](TNkPrinter& nk) { return Fails<E>([&] { operation(nk); }, message); };
}

// The text names CheckNoPrinter whichever operation was called, since the rows for all of them
// expect this one string. The messages for unsupported settings name the operation itself.
const std::string kNoPrinter = "TNkPrinter.CheckNoPrinter: No Printer";
const std::string kNoDefault = "デフォルト プリンタが存在しません";

class NkPrinterFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(NkPrinterFailure, RaisesItsClassAndMessage) {
  PrinterStack stack = GetParam().system();
  EXPECT_TRUE(GetParam().fails(*stack.access));
}

// Rows for one operation on different systems pin the order of its checks. GetPaperSizeIndex has
// five: no printers gives ENkPrinterNoPrinter, no default EPrinter, no paper setting
// ENkPrinterNotSupported, an empty list ENkPrinterNoInfo, and a current paper outside the list
// ENKPrinterPaperSizeError. A system can fail several checks at once, as NoPrinters does, so
// swapping checks changes the class that is raised.
INSTANTIATE_TEST_SUITE_P(
    Operations, NkPrinterFailure,
    ::testing::Values(
        // Every checking operation without printers.
        Failure{"NoPrinter_CheckNoPrinter", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.CheckNoPrinter(); }, kNoPrinter)},
        Failure{"NoPrinter_SetOrientation", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.SetOrientation(kLandscape); }, kNoPrinter)},
        Failure{"NoPrinter_GetOrientation", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.GetOrientation(); }, kNoPrinter)},
        Failure{"NoPrinter_GetIndex", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.GetIndex(); }, kNoPrinter)},
        Failure{"NoPrinter_PrinterNames", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.PrinterNames(); }, kNoPrinter)},
        Failure{"NoPrinter_GetPaperSizeIndex", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.GetPaperSizeIndex(); }, kNoPrinter)},
        Failure{"NoPrinter_GetPaperSizeNames", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.GetPaperSizeNames(); }, kNoPrinter)},
        Failure{"NoPrinter_PageSize", NoPrinters,
                Raises<ENkPrinterNoPrinter>([](TNkPrinter& nk) { nk.PageSize(); }, kNoPrinter)},
        // Every operation that needs the current printer without a default.
        Failure{"NoDefault_SetOrientation", NoDefault,
                Raises<EPrinter>([](TNkPrinter& nk) { nk.SetOrientation(kLandscape); }, kNoDefault)},
        Failure{"NoDefault_GetOrientation", NoDefault,
                Raises<EPrinter>([](TNkPrinter& nk) { nk.GetOrientation(); }, kNoDefault)},
        Failure{"NoDefault_GetIndex", NoDefault, Raises<EPrinter>([](TNkPrinter& nk) { nk.GetIndex(); }, kNoDefault)},
        Failure{"NoDefault_GetPaperSizeIndex", NoDefault,
                Raises<EPrinter>([](TNkPrinter& nk) { nk.GetPaperSizeIndex(); }, kNoDefault)},
        Failure{"NoDefault_BeginDoc", NoDefault,
                Raises<EPrinter>([](TNkPrinter& nk) { nk.BeginDoc("Vorodi 2000"); }, kNoDefault)},
        // Settings and papers the driver lacks.
        Failure{"NoOrientation_SetOrientation", NoOrientation,
                Raises<ENkPrinterNotSupported>([](TNkPrinter& nk) { nk.SetOrientation(kLandscape); },
                                               "TNkPrinter.SetOrientation: Orientation is not Supported")},
        Failure{"NoOrientation_GetOrientation", NoOrientation,
                Raises<ENkPrinterNotSupported>([](TNkPrinter& nk) { nk.GetOrientation(); },
                                               "TNkPrinter.GetOrientation: Orientation is not Supported")},
        Failure{"NoPaperSize_GetPaperSizeIndex", NoPaperSize,
                Raises<ENkPrinterNotSupported>([](TNkPrinter& nk) { nk.GetPaperSizeIndex(); },
                                               "TNkPrinter.GetPaperSizeIndex: PaperSize is not Supported")},
        Failure{"NoPaperSize_GetPaperSizeNames", NoPaperSize,
                Raises<ENkPrinterNotSupported>([](TNkPrinter& nk) { nk.GetPaperSizeNames(); },
                                               "TNkPrinter.GetPaperSizeNames: PaperSize is not Supported")},
        Failure{"NoPapersListed_GetPaperSizeIndex", NoPapersListed,
                Raises<ENkPrinterNoInfo>([](TNkPrinter& nk) { nk.GetPaperSizeIndex(); },
                                         "TNkPrinter.GetPaperSizeIndex: No Papersize Info Available")},
        Failure{"NoPapersListed_GetPaperSizeNames", NoPapersListed,
                Raises<ENkPrinterNoInfo>([](TNkPrinter& nk) { nk.GetPaperSizeNames(); },
                                         "TNkPrinter.GetPaperSizeNames: No Papersize Info Available")},
        Failure{"CurrentPaperNotListed_GetPaperSizeIndex", CurrentPaperNotListed,
                Raises<ENKPrinterPaperSizeError>([](TNkPrinter& nk) { nk.GetPaperSizeIndex(); },
                                                 "TNkPrinter.GetPaperSizeIndex: Cannot Get Paper Index")},
        Failure{"CurrentPrinterNotListed_GetIndex", CurrentPrinterNotListed,
                Raises<ENkPrinterIllegalIndex>([](TNkPrinter& nk) { nk.GetIndex(); },
                                               "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal")}),
    RowName());

// ApplySettings does not check: with nothing pending it does nothing.
TEST(NkPrinterFailures, ApplyWithoutPrintersDoesNothing) {
  PrinterStack stack = NoPrinters();
  EXPECT_NO_THROW(stack.access->ApplySettings());
}

// Listing the names needs some printer but no current one. GetIndex on this same system raises
// EPrinter.
TEST(NkPrinterFailures, PrintersListedWithoutADefault) {
  PrinterStack stack = NoDefault();
  EXPECT_EQ(stack.access->PrinterNames(), (std::vector<std::string>{"P1", "P2"}));
}

TEST(NkPrinterFailures, PaperNamesStillListedWhenTheCurrentPaperIsNot) {
  PrinterStack stack = CurrentPaperNotListed();
  // The three papers of the standard printer are returned without looking up the current one,
  // although GetPaperSizeIndex raises on this system.
  EXPECT_EQ(stack.access->GetPaperSizeNames().size(), 3u);
}

TEST(NkPrinterFailures, JobCannotStart) {
  PrinterStack stack = OnePrinter([](ScriptedPrinter& p) { p.rejectsJobs = true; });
  EXPECT_TRUE(Fails<EPrinter>([&] { stack.access->BeginDoc("Vorodi 2000"); }, "選択したプリンタは有効ではありません"));
  // A refused start must not leave the printer in its printing state, or later calls to
  // ApplySettings and BeginDoc would be turned away as if a job were still running.
  EXPECT_FALSE(stack.printer->Printing());
}

TEST(NkPrinterFailures, ApplyingWhilePrintingKeepsTheChangeForLater) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  // This change is still pending when the first job starts, so that job prints in portrait.
  nk.SetOrientation(kLandscape);
  nk.BeginDoc("first");
  // The exception must leave the pending copy in place: nothing sets the orientation again before
  // the ApplySettings that follows EndDoc, and the third job has to come out in landscape.
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.ApplySettings(); }, "現在印刷中です"));
  EXPECT_TRUE(Fails<EPrinter>([&] { nk.BeginDoc("second"); }, "現在印刷中です"));
  nk.EndDoc();
  nk.ApplySettings();
  nk.BeginDoc("third");
  nk.EndDoc();
  const auto& jobs = stack.system->Jobs();
  // Two jobs and not three, because "second" was refused before the system recorded it. This is an
  // ASSERT since the lines below index the list and would read past its end if it were shorter.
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
  // The message holds a source line number, so the exact comparison made by Fails does not suit
  // it. The exception is caught here and its text matched against a pattern that accepts any
  // number, which lets NkPrinters.cpp change without breaking the test.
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
  // A read is enough to take the copy; no setter has been called yet.
  EXPECT_EQ(nk.GetOrientation(), kPortrait);  // unchanged copy now pending
  // This goes straight to the printer object, past the access layer, so the pending copy knows
  // nothing of it and the next read still gives portrait. Only after the copy is dropped does a
  // read fetch the settings afresh.
  stack.printer->ApplySettings({kLandscape, "A4", "Auto"});
  EXPECT_EQ(nk.GetOrientation(), kPortrait);
  nk.DropPendingSettings();
  EXPECT_EQ(nk.GetOrientation(), kLandscape);
}

TEST(NkPrinterPending, SetOrientationIsSeenOnlyAfterApply) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  int validations = 0;
  // Adds 1 for each "Validate" call that reaches the system and 0 for others, so the count shows
  // whether an apply really handed settings to the driver.
  stack.system->onCall = [&](const std::string& call) { validations += call == "Validate"; };

  nk.SetOrientation(kLandscape);  // changed copy
  EXPECT_EQ(nk.GetOrientation(), kLandscape);
  // The two reads differ on purpose: the access layer answers from its pending copy, the printer
  // object from what has been applied.
  EXPECT_EQ(stack.printer->Settings().orientation, kPortrait);
  // Starting a job does not apply what is pending, so this one is recorded in portrait.
  nk.BeginDoc("before apply");
  nk.EndDoc();

  nk.ApplySettings();  // none pending; applied landscape
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(stack.printer->Settings().orientation, kLandscape);
  nk.BeginDoc("after apply");
  nk.EndDoc();

  nk.ApplySettings();             // nothing pending: nothing happens
  nk.SetOrientation(kLandscape);  // same orientation: unchanged copy
  nk.ApplySettings();
  // Still 1: neither the apply with nothing pending nor the one with an unchanged copy reached the
  // driver. An unchanged copy is told by its value, not by whether the setter was called.
  EXPECT_EQ(validations, 1);

  const auto& jobs = stack.system->Jobs();
  EXPECT_EQ(jobs[0].settings.orientation, kPortrait);
  EXPECT_EQ(jobs[1].settings.orientation, kLandscape);
  // The page itself must be turned as well, not just the recorded setting.
  EXPECT_GT(jobs[1].pageWidth, jobs[1].pageHeight);
}

TEST(NkPrinterPending, ApplyKeepsThePaperAndSourceOfTheCopy) {
  ScriptedPrinter p = StandardPrinter("P1");
  p.defaults = {kPortrait, "Letter", "Tray1"};
  PrinterStack stack({p}, "P1");
  stack.access->SetOrientation(kLandscape);
  stack.access->ApplySettings();
  // The whole record is compared, so an apply that handed over the new orientation but reset the
  // paper or the source would fail here.
  EXPECT_EQ(stack.printer->Settings(), (PrinterSettings{kLandscape, "Letter", "Tray1"}));
}

TEST(NkPrinterPending, ChangeOfThePrintersKeepsTheChosenPrinterAndItsPendingCopy) {
  PrinterStack stack({StandardPrinter("P1"), StandardPrinter("P2")}, "P1");
  TNkPrinter& nk = *stack.access;
  // The chosen printer is deliberately not the default, and its A3 is passed in with the choice.
  // Falling back to the default during the apply would show in both the name and the paper.
  stack.printer->SelectPrinter("P2", {kPortrait, "A3", "Auto"});
  nk.SetOrientation(kLandscape);
  // The system changes between taking the copy and applying it: a third printer appears and
  // becomes the default. Neither may redirect the apply, so P2 gets the landscape setting and
  // remains at index 1 of P1, P2, P3.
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
  // P1 is replaced, not joined, by P9, so the current printer's name no longer matches any in the
  // system.
  stack.system->printers = {StandardPrinter("P9")};
  stack.system->defaultPrinter = "P9";
  // The earlier read left a copy pending, and this one is answered from it. GetIndex below has to
  // search the present names, finds no P1 and raises.
  EXPECT_EQ(nk.GetOrientation(), kPortrait);
  EXPECT_TRUE(
      Fails<ENkPrinterIllegalIndex>([&] { nk.GetIndex(); }, "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal"));
  EXPECT_EQ(stack.printer->PrinterName(), "P1");
}

struct AppliedOrientation {
  const char* name;
  // The raw number in the printer's defaults, which need not be one of the two named orientations;
  // `read` is what the access layer must make of it.
  int applied;
  int read;
};

class NkPrinterOrientation : public ::testing::TestWithParam<AppliedOrientation> {};

TEST_P(NkPrinterOrientation, AnythingButPortraitReadsAsLandscape) {
  const int applied = GetParam().applied;
  PrinterStack stack = OnePrinter([&](ScriptedPrinter& p) { p.defaults.orientation = applied; });
  EXPECT_EQ(stack.access->GetOrientation(), GetParam().read);
}

// Only 0 reads as 0. The rows 2, 3 and -1 all read as 1, which rules out passing the value
// through, testing for 1 alone, or testing for values above zero.
INSTANTIATE_TEST_SUITE_P(Values, NkPrinterOrientation,
                         ::testing::Values(AppliedOrientation{"Portrait", 0, 0}, AppliedOrientation{"Landscape", 1, 1},
                                           AppliedOrientation{"Two", 2, 1}, AppliedOrientation{"Three", 3, 1},
                                           AppliedOrientation{"MinusOne", -1, 1}),
                         RowName());

TEST(NkPrinterNames, PrintersAndPapersInTheSystemsOrder) {
  ScriptedPrinter twin = StandardPrinter("B");
  // Each pair is a key and the name shown for it. Two entries share the key A4, so they can be
  // told apart in the list of names but not by key.
  twin.papers = {{"A3", "A3"}, {"A4", "A4 first"}, {"A4", "A4 again"}};
  // Names differing only in case, a repeated name and an unsorted order are all to be kept. The
  // default "B" fits two printers, and the papers expected below are those of the first, `twin`.
  PrinterStack stack({StandardPrinter("b"), twin, StandardPrinter("B"), StandardPrinter("A")}, "B");
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"b", "B", "B", "A"}));
  EXPECT_EQ(nk.GetIndex(), 1);  // exact comparison, first match
  EXPECT_EQ(nk.GetPaperSizeNames(), (std::vector<std::string>{"A3", "A4 first", "A4 again"}));
  // A3 is entry 0 and the two A4 entries are 1 and 2; the first of the equal keys gives the index.
  EXPECT_EQ(nk.GetPaperSizeIndex(), 1);
}

TEST(NkPrinterNames, ListsAreRefilledOnEachCall) {
  PrinterStack stack;
  TNkPrinter& nk = *stack.access;
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"P1"}));
  stack.system->printers.push_back(StandardPrinter("P2"));
  EXPECT_EQ(nk.PrinterNames(), (std::vector<std::string>{"P1", "P2"}));
  // One of the standard printer's three papers goes, with no apply or drop in between, and the
  // next call already returns two.
  stack.system->Find("P1").papers.pop_back();
  EXPECT_EQ(nk.GetPaperSizeNames().size(), 2u);
}

// An instance's access object works on that instance's printer object and
// system alone: two side by side (a window's and another) share nothing.
TEST(NkPrinterInstance, EachIsOverItsOwnPrinterAndSystem) {
  auto firstSystem = std::make_unique<ScriptedPrintSystem>(std::vector{StandardPrinter("P1")}, "P1");
  auto secondSystem =
      std::make_unique<ScriptedPrintSystem>(std::vector{StandardPrinter("P1"), StandardPrinter("P2")}, "P2");
  // The references are taken before the pointers are moved away. Moving a unique_ptr leaves the
  // object where it is, so they stay valid for as long as the instances that now own the systems.
  ScriptedPrintSystem& firstJobs = *firstSystem;
  ScriptedPrintSystem& secondJobs = *secondSystem;
  NkPrinterInstance first(std::move(firstSystem));
  NkPrinterInstance second(std::move(secondSystem));
  // Addresses are compared, because two printer objects with equal contents would not prove that
  // the access object uses this instance's own.
  EXPECT_EQ(&first.NkPrinter().Printer(), &first.Printer());
  EXPECT_EQ(&second.NkPrinter().Printer(), &second.Printer());
  EXPECT_EQ(&first.NkPrinter().System(), &firstJobs);

  first.NkPrinter().SetOrientation(kLandscape);
  first.NkPrinter().ApplySettings();
  EXPECT_EQ(first.NkPrinter().GetIndex(), 0);
  // The same question gives 0 on one instance and 1 on the other, since P2 is the default of the
  // second and stands after P1 in its list.
  EXPECT_EQ(second.NkPrinter().GetIndex(), 1);
  EXPECT_EQ(second.NkPrinter().GetOrientation(), kPortrait);
  second.NkPrinter().BeginDoc("second");
  // Asked while the second instance's job is still open, so a printing state shared between them
  // would show.
  EXPECT_FALSE(first.Printer().Printing());
  second.NkPrinter().EndDoc();
  EXPECT_TRUE(firstJobs.Jobs().empty());
  ASSERT_EQ(secondJobs.Jobs().size(), 1u);
  EXPECT_EQ(secondJobs.Jobs()[0].printer, "P2");
}

}  // namespace
}  // namespace slide_rule::testing
