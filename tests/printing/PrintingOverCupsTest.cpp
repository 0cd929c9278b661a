// The whole printing stack against a private scheduler (CupsFixture.cmake):
// the window's printer steps over the printer-access layer and the printer
// object over the CUPS print system, one test suite per kind of scheduler.
// What reaches the queue is read back from the PDF it prints into.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include <filesystem>
#include <functional>
#include <optional>

#include "printing/access/PrintSlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/FailingCanvas.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"
#include "tests/support/PrinterAccessTest.h"
#include "tests/support/SheetFace.h"

namespace slide_rule::testing {
namespace {

const std::string kPdf = "SlideRulePDF";
const std::string kTrays = "SlideRuleTrays";
const std::string kTitle = "Vorodi 2000";

// The CUPS print system with jobs whose page canvas fails, on request, at a
// chosen drawing operation: a drawing that breaks halfway through a real page.
class FailingDrawingSystem : public PrintSystem {
 public:
  std::optional<int> failDrawingAtOp;

  std::vector<std::string> PrinterNames() override { return cups_->PrinterNames(); }
  std::optional<std::string> DefaultPrinter() override { return cups_->DefaultPrinter(); }
  std::vector<PaperSize> PaperSizes(const std::string& printer) override { return cups_->PaperSizes(printer); }
  std::vector<PaperSize> PaperSources(const std::string& printer) override { return cups_->PaperSources(printer); }
  std::vector<int> PrintQualities(const std::string& printer) override { return cups_->PrintQualities(printer); }
  PrinterSettings DefaultSettings(const std::string& printer) override { return cups_->DefaultSettings(printer); }
  PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) override {
    return cups_->Validate(printer, settings);
  }
  std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                     const std::string& title) override {
    return std::make_unique<Job>(cups_->StartJob(printer, settings, title), failDrawingAtOp);
  }

 private:
  class Job : public PrintJob {
   public:
    Job(std::unique_ptr<PrintJob> job, std::optional<int> failAtOp)
        : job_(std::move(job)), canvas_(job_->PageCanvas(), failAtOp, "drawing failed") {}
    int PageWidth() const override { return job_->PageWidth(); }
    int PageHeight() const override { return job_->PageHeight(); }
    Canvas& PageCanvas() override { return canvas_; }
    void Submit() override { job_->Submit(); }

   private:
    std::unique_ptr<PrintJob> job_;
    FailingCanvas canvas_;
  };

  std::unique_ptr<PrintSystem> cups_ = MakeCupsPrintSystem(testing::SheetFace());
};

// The printer objects over the CUPS print system, as the program makes them.
class PrintingOverCups : public PrinterAccessTest {
 protected:
  void SetUp() override { Start(); }

  // Fresh printer objects, as at the program's start.
  void Start() {
    UsePrintSystem([&] {
      auto owned = std::make_unique<FailingDrawingSystem>();
      system = owned.get();
      return owned;
    });
  }

  // Prints with the window's print step and waits for the scheduler; every
  // print is one completed job titled "Vorodi 2000".
  void PrintAndWait(int prints = 1) {
    const auto before = QueueJobs(kPdf);
    for (int i = 0; i < prints; ++i) PrintSlideRule(NkPrinter());
    const auto added = NewJobs(before, SettledQueueJobs(kPdf));
    ASSERT_EQ(added.size(), static_cast<std::size_t>(prints));
    for (const auto& job : added) {
      EXPECT_EQ(job.state, kJobCompleted);
      EXPECT_EQ(job.title, kTitle);
    }
  }

  FailingDrawingSystem* system = nullptr;
  NameBoxes boxes;
};

TEST_F(PrintingOverCups, EachPrintIsOneLandscapePageOfTheSheetAtThePrintableWidth) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  EXPECT_EQ(boxes.printerName, kPdf);
  EXPECT_EQ(boxes.paperSizeName, "Letter");  // the driver's default paper
  EXPECT_EQ(Printer().Settings().orientation,
            kPortrait);  // landscape is only pending
  EXPECT_EQ(NkPrinter().GetOrientation(), kLandscape);

  const int temporaries = TemporaryFiles();
  PrintAndWait(2);
  EXPECT_EQ(Printer().Settings(), (PrinterSettings{kLandscape, "Letter", std::nullopt}));
  EXPECT_FALSE(Printer().Printing());
  EXPECT_EQ(TemporaryFiles(), temporaries);

  // The second job's PDF.
  const auto output = QueueOutput(kPdf);
  const auto info = PdfInfo(output);
  EXPECT_EQ(info.at("Pages"), "1");
  EXPECT_EQ(info.at("Title"), kTitle);
  EXPECT_EQ(PaperOf(info), "letter");
  EXPECT_TRUE(SheetLiesAlongLongEdge(output));
  // Letter landscape at 72 dpi, one pixel a point: the printable width is the
  // 792 points of the long edge less the driver's 36-point margins, and the
  // artwork spans 1 % to 99 % of the drawing width (whichever way the spooler
  // turned the page; lines rendered this coarsely spread by a pixel).
  const DrawnPage rendered = RenderDrawn(output, 72);
  const bool turned = rendered.page.height() > rendered.page.width();
  const int from = turned ? rendered.drawn.top() : rendered.drawn.left();
  const int to = turned ? rendered.drawn.bottom() + 1 : rendered.drawn.right() + 1;
  const double printableWidth = 792 - 36 - 36;
  EXPECT_NEAR(from, 36 + printableWidth * 0.01, 2);
  EXPECT_NEAR(to, 36 + printableWidth * 0.99, 2);
  // The sheet's captions as text, and the edition line with the printer's
  // vertical resolution.
  const std::string text = PdfText(output);
  for (const char* caption : {"燃費", "距離", "給油量・分", "時間", "(km/㍑)", "600dpi 仕様"}) {
    EXPECT_NE(text.find(caption), std::string::npos) << caption << " not in:\n" << text;
  }
}

// The setup button's steps with the dialog confirmed or cancelled, and the
// job that follows: the dialog is set to A4 portrait, then the row's button.
struct SetupRow {
  std::string name;
  const char* button;
  std::string paperBox;
  PrinterSettings applied;
  std::string printedPaper;
};

class SetupDialogOverCups : public PrintingOverCups, public ::testing::WithParamInterface<SetupRow> {};

TEST_P(SetupDialogOverCups, LeavesLandscapeForTheNextJob) {
  const SetupRow& row = GetParam();
  TNkPrinterSetupDialog dialog(nullptr);
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());

  std::string openedPaper;
  bool openedPortrait = false;
  DialogDriver driver([&](QWidget& d) {
    openedPaper = Box(d, "paperSizeBox").currentText().toStdString();
    openedPortrait = Widget<QRadioButton>(d, "portraitButton").isChecked();
    Choose(d, "paperSizeBox", "A4");
    Widget<QRadioButton>(d, "portraitButton").click();
    Press(d, row.button);
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  ASSERT_TRUE(driver.Ran());
  // Opened on the applied settings, not on the pending landscape.
  EXPECT_EQ(openedPaper, "Letter");
  EXPECT_TRUE(openedPortrait);
  EXPECT_EQ(boxes.printerName, kPdf);
  EXPECT_EQ(boxes.paperSizeName, row.paperBox);
  EXPECT_EQ(Printer().Settings(), row.applied);
  EXPECT_EQ(NkPrinter().GetOrientation(), kLandscape);

  PrintAndWait();
  const auto output = QueueOutput(kPdf);
  EXPECT_EQ(PaperOf(PdfInfo(output)), row.printedPaper);
  EXPECT_TRUE(SheetLiesAlongLongEdge(output));
}

// Named after the suite's scheduler, so that the fixture's pattern picks them.
INSTANTIATE_TEST_SUITE_P(PrintingOverCups, SetupDialogOverCups,
                         ::testing::Values(
                             // Portrait confirmed: the paper stays, landscape
                             // is imposed again at once.
                             SetupRow{"Confirmed", "okButton", "A4", {kLandscape, "A4", std::nullopt}, "A4"},
                             // Nothing changes; the landscape pending since
                             // start is applied by the print.
                             SetupRow{
                                 "Cancelled", "cancelButton", "Letter", {kPortrait, "Letter", std::nullopt}, "letter"}),
                         RowName());

// The page has been partly drawn when the drawing fails: the job is
// cancelled, nothing reaches the queue, the failure reaches the caller, and
// the next print works.
TEST_F(PrintingOverCups, DrawingFailureCancelsTheJob) {
  const auto output = QueueOutput(kPdf);
  std::filesystem::remove(output);
  const auto before = QueueJobs(kPdf);
  const int temporaries = TemporaryFiles();

  system->failDrawingAtOp = 500;
  EXPECT_TRUE(Fails<std::runtime_error>([this] { PrintSlideRule(NkPrinter()); }, "drawing failed"));
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(NewJobs(before, QueueJobs(kPdf)).empty());
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(TemporaryFiles(), temporaries);

  system->failDrawingAtOp.reset();
  PrintAndWait();
  EXPECT_EQ(PdfInfo(output).at("Pages"), "1");
  EXPECT_EQ(TemporaryFiles(), temporaries);
}

// Every step of the window fails with the same message: nothing is shown in
// the boxes and no job is started. The setup dialog opens all the same (a
// printer may be typed in by its address), showing the message; cancelled,
// its step fails with it.
template <typename E>
void ExpectEveryStepFails(const std::string& message) {
  NkPrinterInstance instance(MakeCupsPrintSystem(testing::SheetFace()));
  TNkPrinter& printer = instance.NkPrinter();
  NameBoxes boxes;
  TNkPrinterSetupDialog dialog(nullptr);
  std::string cause;
  DialogDriver driver([&](QWidget& d) {
    cause = Widget<QLabel>(d, "causeLabel").text().toStdString();
    Press(d, "cancelButton");
  });

  EXPECT_TRUE(Fails<E>([&] { ShowPrinterAtStart(printer, boxes.Boxes()); }, message)) << "at start";
  EXPECT_TRUE(Fails<E>([&] { PrintSlideRule(printer); }, message)) << "at print";
  EXPECT_TRUE(Fails<E>([&] { SetUpPrinter(printer, dialog, boxes.Boxes()); }, message)) << "at setup";
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(cause, message);
  EXPECT_EQ(boxes.printerName, "");
  EXPECT_EQ(boxes.paperSizeName, "");
  EXPECT_FALSE(instance.Printer().Printing());
  EXPECT_TRUE(QueueJobs(kPdf).empty());
  EXPECT_TRUE(QueueJobs(kTrays).empty());
}

TEST(PrintingOverCupsNoQueues, EveryStepReportsNoPrinter) {
  ExpectEveryStepFails<ENkPrinterNoPrinter>("TNkPrinter.CheckNoPrinter: No Printer");
}

TEST(PrintingOverCupsNoDefault, EveryStepReportsNoDefaultPrinter) {
  ExpectEveryStepFails<EPrinter>("デフォルト プリンタが存在しません");
}

// The queue is listed and shown, but takes no job: the print fails at its
// job, after landscape has been applied.
TEST(PrintingOverCupsRejecting, PrintFailsAtTheJobAndSendsNothing) {
  NkPrinterInstance instance(MakeCupsPrintSystem(testing::SheetFace()));
  NameBoxes boxes;
  ShowPrinterAtStart(instance.NkPrinter(), boxes.Boxes());
  EXPECT_EQ(boxes.printerName, kPdf);
  EXPECT_EQ(boxes.paperSizeName, "Letter");

  const int temporaries = TemporaryFiles();
  EXPECT_TRUE(Fails<EPrinter>(
      [&] { PrintSlideRule(instance.NkPrinter()); },
      "選択したプリンタは有効ではありません (SlideRulePDF: ジョブを受け付けていません: closed for the test)"));
  EXPECT_FALSE(instance.Printer().Printing());
  EXPECT_EQ(instance.Printer().Settings().orientation, kLandscape);
  EXPECT_TRUE(QueueJobs(kPdf).empty());
  EXPECT_EQ(TemporaryFiles(), temporaries);
}

}  // namespace
}  // namespace slide_rule::testing
