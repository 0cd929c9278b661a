// The printing stack against private schedulers that misbehave as real ones
// do (CupsFixture.cmake): one that stops answering, one that asks for a
// password, queues whose PPDs describe no usable page, a temporary folder
// that cannot take the job; and what each user action costs in requests.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "printing/access/PrintSlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/cups/CupsSession.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/FaultyProxy.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/printing/SchedulerControl.h"
#include "tests/support/NamedCases.h"
#include "tests/support/PrinterAccessTest.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule::testing {
namespace {

using Clock = std::chrono::steady_clock;
const std::string kPdf = "SlideRulePDF";
constexpr auto kDeadline = std::chrono::seconds(kSchedulerDeadlineSeconds);

// The program's printer objects over CUPS with a scripted password prompt.
class SchedulerStack : public PrinterAccessTest {
 protected:
  void Start(PasswordPrompt prompt = {}) {
    UsePrintSystem([&] { return MakeCupsPrintSystem(testing::SheetFace(), std::move(prompt)); });
  }
  void SetUp() override { Start(); }

  NameBoxes boxes;
};

// --- A scheduler that stops answering --------------------------------------

using StoppedSchedulerTest = SchedulerStack;

TEST_F(StoppedSchedulerTest, EachActionEndsWithinTheDeadlineNamingTheServer) {
  const std::string unreachable = UnreachableServerMessage(cupsServer());
  const auto jobsBefore = QueueJobs(kPdf);
  {
    StoppedScheduler stopped;
    for (const auto& [what, action] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"start", [&] { ShowPrinterAtStart(NkPrinter(), boxes.Boxes()); }},
             {"print", [this] { PrintSlideRule(NkPrinter()); }},
             {"print again", [this] { PrintSlideRule(NkPrinter()); }}}) {
      const auto begun = Clock::now();
      EXPECT_TRUE(Fails<EPrinter>(action, unreachable)) << what;
      EXPECT_LE(Clock::now() - begun, kDeadline + std::chrono::seconds(1)) << what;
    }
  }
  // Answering again, the scheduler has the old requests queued; the next
  // action still reads its own answers and prints.
  PrintSlideRule(NkPrinter());
  const auto added = NewJobs(jobsBefore, SettledQueueJobs(kPdf));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].state, kJobCompleted);
}

TEST_F(StoppedSchedulerTest, AStoppedSchedulerIsNotTakenForOneWithoutPrinters) {
  StoppedScheduler stopped;
  EXPECT_TRUE(Fails<EPrinter>([this] { NkPrinter().CheckNoPrinter(); }, UnreachableServerMessage(cupsServer())));
}

// --- A print server that answers what no scheduler would ------------------

// The user actions that wait on the scheduler, and what each shows when the
// scheduler answers again.
struct UserAction {
  std::string name;
  std::function<void(NameBoxes&)> run;
};

std::vector<UserAction> UserActions(TNkPrinter& printer) {
  return {{"start", [&](NameBoxes& boxes) { ShowPrinterAtStart(printer, boxes.Boxes()); }},
          {"print", [&](NameBoxes&) { PrintSlideRule(printer); }},
          {"setup", [&](NameBoxes& boxes) {
             TNkPrinterSetupDialog dialog(nullptr);
             DialogDriver cancel([](QWidget& form) { Press(form, "cancelButton"); });
             SetUpPrinter(printer, dialog, boxes.Boxes());
           }}};
}

struct FaultRow {
  std::string name;
  ServerFault fault;
};

// The program reaches the scheduler through the proxy only.
class FaultyServerTest : public SchedulerStack, public ::testing::WithParamInterface<FaultRow> {
 protected:
  void SetUp() override {
    proxy.emplace(folder.path() / "proxy.sock", cupsServer(), kDeadline - std::chrono::milliseconds(500));
    cupsSetServer(proxy->Socket().c_str());
    SchedulerStack::SetUp();
  }
  void TearDown() override {
    ReleasePrinters();
    cupsSetServer(nullptr);
    proxy.reset();
  }

  TempDirectory folder;
  std::optional<FaultyProxy> proxy;
};

TEST_P(FaultyServerTest, EachActionEndsWithinItsLimitAndTheNextOneWorks) {
  const std::string unreachable = UnreachableServerMessage(proxy->Socket());
  const bool late = GetParam().fault == ServerFault::Delay;
  for (const UserAction& action : UserActions(NkPrinter())) {
    proxy->SetFault(GetParam().fault);
    const auto begun = Clock::now();
    try {
      action.run(boxes);
      // Late answers still make an action of two requests within its limit.
      EXPECT_TRUE(late) << action.name << " did not fail";
    } catch (const EPrinter& e) {
      EXPECT_EQ(e.what(), unreachable) << action.name;
    }
    EXPECT_LE(Clock::now() - begun, std::chrono::seconds(kActionDeadlineSeconds + 1)) << action.name;
    if (late) {
      // A job whose creation was answered too late is unknown to the
      // program; the scheduler drops it only after its own timeout.
      CommandOutput("cancel -a " + kPdf);
    }

    proxy->SetFault(ServerFault::None);
    const auto jobsBefore = QueueJobs(kPdf);
    boxes = {};
    action.run(boxes);
    if (action.name == "print") {
      EXPECT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);
    } else {
      EXPECT_EQ(boxes.printerName, kPdf) << action.name;
      EXPECT_EQ(boxes.paperSizeName, "Letter") << action.name;
    }
  }
}

// Named after the suite of the scheduler behind the proxy, so that its fixture picks them.
INSTANTIATE_TEST_SUITE_P(FaultyServerTest, FaultyServerTest,
                         ::testing::Values(FaultRow{"Garbage", ServerFault::Garbage},
                                           FaultRow{"EndlessStream", ServerFault::EndlessStream},
                                           FaultRow{"ShortBody", ServerFault::ShortBody},
                                           FaultRow{"GigabytePromise", ServerFault::GigabytePromise},
                                           FaultRow{"DelayJustUnderTheDeadline", ServerFault::Delay}),
                         RowName());

// --- A scheduler that asks for a password ---------------------------------

using PasswordSchedulerTest = SchedulerStack;

// The answers to the password question that end the print: Cancel, and a
// password the scheduler refuses.
struct PasswordAnswerRow {
  std::string name;
  std::optional<Credentials> answer;
};

class PasswordAnswerTest : public SchedulerStack, public ::testing::WithParamInterface<PasswordAnswerRow> {};

TEST_P(PasswordAnswerTest, EndsThePrintWithoutAJob) {
  int asked = 0;
  std::string askedUser;
  Start([&](const std::string& user, const std::string&) {
    ++asked;
    askedUser = user;
    return GetParam().answer;
  });
  const auto jobsBefore = QueueJobs(kPdf);
  EXPECT_TRUE(Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); }, AuthenticationFailedMessage(cupsServer())));
  EXPECT_EQ(asked, 1) << "one question per print, never a loop";
  EXPECT_EQ(askedUser, cupsUser());
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
  EXPECT_FALSE(Printer().Printing());
}

// Named after the suite of the password scheduler, so that its fixture picks them.
INSTANTIATE_TEST_SUITE_P(PasswordSchedulerTest, PasswordAnswerTest,
                         ::testing::Values(PasswordAnswerRow{"Declined", std::nullopt},
                                           PasswordAnswerRow{"Refused", Credentials{"", "not the password"}}),
                         RowName());

// A printer reached by its address that asks for a password gets the same
// prompt, naming its address, also where it asks only once the job's
// document has begun: here the scheduler's queue itself, reached as an IPP
// printer at the scheduler's socket.
TEST_P(PasswordAnswerTest, EndsAPrintToAnAddressWithoutAJob) {
  std::vector<std::string> servers;
  Start([&](const std::string&, const std::string& server) {
    servers.push_back(server);
    return GetParam().answer;
  });
  char address[1024];
  httpAssembleURI(HTTP_URI_CODING_ALL, address, sizeof address, "ipp", nullptr, cupsServer(), ippPort(),
                  ("/printers/" + kPdf).c_str());
  Printer().SelectPrinter(address, {kLandscape, std::nullopt, std::nullopt, std::nullopt});
  const auto jobsBefore = QueueJobs(kPdf);
  EXPECT_TRUE(Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); },
                              WithCause(kInvalidPrinterMessage, QueueCause(address, kPrinterAuthenticationCause))));
  EXPECT_EQ(servers, std::vector<std::string>{address}) << "one question per print, naming the printer";
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
  EXPECT_FALSE(Printer().Printing());
}

TEST_F(PasswordSchedulerTest, WithoutAPromptNothingIsAskedAndThePrintFails) {
  // The default prompt of libcups would read the terminal; none may be used.
  EXPECT_TRUE(Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); }, AuthenticationFailedMessage(cupsServer())));
  // Start and setup need no password on this scheduler.
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  EXPECT_EQ(boxes.printerName, kPdf);
}

// --- Queues whose PPDs describe no usable page ----------------------------

class BrokenPpdTest : public SchedulerStack, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenPpdTest, PrintIsRefusedBeforeAJobStarts) {
  const std::string queue = GetParam();
  Printer().SelectPrinter(queue, {});
  const auto jobsBefore = QueueJobs(queue);
  try {
    PrintSlideRule(NkPrinter());
    ADD_FAILURE() << "the print was not refused";
  } catch (const EPrinter& e) {
    // The PPD's own fault follows (the failure table checks some in full).
    const std::string refused =
        std::string(kInvalidPrinterMessage) + " (" + QueueCause(queue, kUnusablePpdCause) + ": ";
    EXPECT_EQ(std::string(e.what()).rfind(refused, 0), 0u) << e.what();
  }
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(queue)).empty());
}

INSTANTIATE_TEST_SUITE_P(Queues, BrokenPpdTest,
                         ::testing::Values("BrokenLowDpi", "BrokenHugeDpi", "BrokenNoPaper", "BrokenInverted"),
                         [](const auto& queue) { return std::string(queue.param); });

TEST_F(BrokenPpdTest, TheQueuesOwnPpdStillPrints) {
  // The broken queues' neighbour on the same scheduler: the refusal is theirs.
  const auto jobsBefore = QueueJobs(kPdf);
  PrintSlideRule(NkPrinter());
  EXPECT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);
}

// --- Large, refused and oddly named queues ---------------------------------

using OddQueueTest = SchedulerStack;

// PPDs that cannot be used, and why: each refuses the print before a job.
struct RefusedPpdRow {
  std::string name;
  std::string cause;
};

class RefusedPpdTest : public SchedulerStack, public ::testing::WithParamInterface<RefusedPpdRow> {};

TEST_P(RefusedPpdTest, PrintFailsWithTheCauseBeforeAJob) {
  const std::string queue = GetParam().name;
  Printer().SelectPrinter(queue, {});
  const auto jobsBefore = QueueJobs(queue);
  EXPECT_TRUE(
      Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); },
                      WithCause(kInvalidPrinterMessage, QueueCause(queue, kUnusablePpdCause, GetParam().cause))));
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(queue)).empty());
  // Nothing of it is offered for a choice either.
  EXPECT_TRUE(Printer().System().PaperSizes(queue).empty());
}

INSTANTIATE_TEST_SUITE_P(OddQueueTest, RefusedPpdTest,
                         ::testing::Values(RefusedPpdRow{"JunkPpd", "PPD line 2: Missing asterisk in column 1"},
                                           RefusedPpdRow{"TwentyThousandPapers", "PPD: more than 2000 paper sizes"},
                                           RefusedPpdRow{"OversizePpd", "PPD larger than 8 MB"}),
                         RowName());

TEST_F(OddQueueTest, ThousandsOfPapersAreAllOfferedAndPrint) {
  const std::string queue = "ManyPapers";
  EXPECT_EQ(Printer().System().PaperSizes(queue).size(), Printer().System().PaperSizes(kPdf).size() + 1000);
  // Sheet 234: 334 x 434 points.
  Printer().SelectPrinter(queue, {kLandscape, "S00234", std::nullopt});
  const auto jobsBefore = QueueJobs(queue);
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(NewJobs(jobsBefore, SettledQueueJobs(queue)).size(), 1u);
  EXPECT_NE(PdfInfo(QueueOutput(queue)).at("Page size").find("334 x 434"), std::string::npos);
}

TEST_F(OddQueueTest, AQueueNamedInMarkupPrintsLikeAnyOther) {
  const std::string queue = "<b>B<i>x&lt;";
  Printer().SelectPrinter(queue, {});
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  EXPECT_EQ(boxes.printerName, queue);
  EXPECT_EQ(boxes.paperSizeName, "Letter");
  const auto jobsBefore = QueueJobs(queue);
  PrintSlideRule(NkPrinter());
  const auto added = NewJobs(jobsBefore, SettledQueueJobs(queue));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].state, kJobCompleted);
  EXPECT_EQ(PaperOf(PdfInfo(QueueOutput("OddName"))), "letter");
}

// --- Requests per user action ----------------------------------------------

using SchedulerRequestsTest = SchedulerStack;

TEST_F(SchedulerRequestsTest, EachActionStaysWithinItsBudget) {
  const RequestCount start = CountRequests([&] { ShowPrinterAtStart(NkPrinter(), boxes.Boxes()); });
  EXPECT_LE(start.others, 3) << start.lines;
  EXPECT_EQ(boxes.paperSizeName, "Letter");

  const RequestCount print = CountRequests([this] { PrintSlideRule(NkPrinter()); });
  EXPECT_LE(print.others, 4) << print.lines;
  EXPECT_EQ(print.submission, 2) << print.lines;
  // The PPD read at start is not downloaded again.
  EXPECT_EQ(print.lines.find("CUPS-Get-PPD"), std::string::npos) << print.lines;
  EXPECT_NE(start.lines.find("CUPS-Get-PPD"), std::string::npos) << start.lines;

  TNkPrinterSetupDialog dialog(nullptr);
  const RequestCount setup = CountRequests([&] {
    DialogDriver cancel([](QWidget& form) { Press(form, "cancelButton"); });
    SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
    EXPECT_TRUE(cancel.Ran());
  });
  EXPECT_LE(setup.others, 3) << setup.lines;
  EXPECT_EQ(setup.submission, 0) << setup.lines;
  SettledQueueJobs(kPdf);
}

// --- The whole sheet on a page wider than the sheet's proportion -----------

using WholeSheetTest = SchedulerStack;

TEST_F(WholeSheetTest, LegalPaperHoldsTheWholeSheet) {
  Printer().SelectPrinter(kPdf, {kLandscape, "Legal", std::nullopt});
  const auto jobsBefore = QueueJobs(kPdf);
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);

  const auto output = QueueOutput(kPdf);
  EXPECT_NE(PdfInfo(output).at("Page size").find("612 x 1008"), std::string::npos);
  EXPECT_NE(PdfText(output).find("Vorodi 2000 Version"), std::string::npos) << "the edition line is cut off";
  // Legal landscape: 1008 x 612 points, imageable 936 x 576 from (36, 18).
  // The printable height bounds the drawing width (576 x 100 / 67 of the 936
  // points), and the artwork spans 98 % of it; all of it lies inside the
  // printable area, the slide's bottom edge included.
  const DrawnPage rendered = RenderDrawn(output, 72);
  const bool turned = rendered.page.height() > rendered.page.width();
  const int along = turned ? rendered.drawn.height() : rendered.drawn.width();
  EXPECT_NEAR(along, 0.98 * 576 * 100 / 67, 3);
  const QRect printable = rendered.page.rect().adjusted(17, 17, -17, -17);
  EXPECT_TRUE(printable.contains(rendered.drawn)) << "drawn " << rendered.drawn.x() << "," << rendered.drawn.y() << " "
                                                  << rendered.drawn.width() << "x" << rendered.drawn.height();
}

// --- The job's temporary file ----------------------------------------------

class TemporaryFileTest : public SchedulerStack {
 protected:
  void SetUp() override {
    SchedulerStack::SetUp();
    saved_ = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
  }
  void TearDown() override {
    if (saved_) setenv("TMPDIR", saved_->c_str(), 1);
  }

  static std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(TemporaryFileTest, AMissingTemporaryFolderFallsBackToTmpAndNothingIsLeft) {
  // (/tmp is shared with other programs; its file has no name anyway.)
  const auto rootBefore = Names("/");
  setenv("TMPDIR", "/nonexistent-slide-rule-tmp/sub", 1);
  const auto jobsBefore = QueueJobs(kPdf);
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);
  EXPECT_EQ(PaperOf(PdfInfo(QueueOutput(kPdf))), "letter");  // the queue's paper, not A4
  EXPECT_EQ(Names("/"), rootBefore);
}

TEST_F(TemporaryFileTest, AFolderThatCannotTakeTheFileIsReportedAsThat) {
  TempDirectory folder;
  setenv("TMPDIR", folder.path().c_str(), 1);
  const auto jobsBefore = QueueJobs(kPdf);
  {
    // The kernel refuses the file's growth, as on a full disk.
    const FileSizeLimit full(16 * 1024);
    try {
      PrintSlideRule(NkPrinter());
      ADD_FAILURE() << "the print did not fail";
    } catch (const EPrinter& e) {
      EXPECT_EQ(e.what(), TemporaryFileMessage(folder.path().string() + ": File too large"));
    }
  }
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
}

// Run by CTest in a mount namespace of its own with a small tmpfs as TMPDIR
// (SLIDE_RULE_SMALL_TMPDIR=1): a folder that is really full.
TEST_F(TemporaryFileTest, AFullFileSystemIsReportedAsThat) {
  if (!std::getenv("SLIDE_RULE_SMALL_TMPDIR")) GTEST_SKIP() << "needs a small file system as TMPDIR";
  const std::string folder = std::getenv("TMPDIR");
  struct statvfs fs {};
  ASSERT_EQ(statvfs(folder.c_str(), &fs), 0);
  ASSERT_LT(fs.f_blocks * fs.f_frsize, 256u * 1024) << folder << " is not the small file system";
  const auto jobsBefore = QueueJobs(kPdf);
  try {
    PrintSlideRule(NkPrinter());
    ADD_FAILURE() << "the print did not fail";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.what(), TemporaryFileMessage(folder + ": No space left on device"));
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " was left behind";
  }
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
}

// --- The chosen queue and paper are the ones used --------------------------

using ChosenQueueTest = SchedulerStack;

TEST_F(ChosenQueueTest, JobsGoToTheChosenQueueUntilItIsGone) {
  const std::string trays = "SlideRuleTrays";
  Printer().SelectPrinter(trays, {kLandscape, "A4", std::nullopt});
  // The system's default moves to the other queue: the choice stays.
  CommandOutput("PATH=/usr/sbin:$PATH lpadmin -d " + kPdf);
  const auto jobsBefore = QueueJobs(trays);
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(NewJobs(jobsBefore, SettledQueueJobs(trays)).size(), 1u);
  EXPECT_EQ(PaperOf(PdfInfo(QueueOutput(trays))), "A4");

  // The queue goes: the print fails instead of using another.
  CommandOutput("PATH=/usr/sbin:$PATH lpadmin -x " + trays);
  const auto pdfJobs = QueueJobs(kPdf);
  EXPECT_TRUE(Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); },
                              WithCause(kInvalidPrinterMessage, QueueCause(trays, kQueueGoneCause))));
  EXPECT_TRUE(NewJobs(pdfJobs, QueueJobs(kPdf)).empty());
  EXPECT_EQ(Printer().PrinterName(), trays);
}

}  // namespace
}  // namespace slide_rule::testing
