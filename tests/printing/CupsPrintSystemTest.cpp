// The CUPS print system against a private scheduler (CupsFixture.cmake): one
// test suite per kind of scheduler. Jobs are followed through the scheduler
// and the PDF that the queue writes is read back with the poppler tools.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "drawing/SlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/PrintedPdf.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

const std::string kPdf = "SlideRulePDF";
const std::string kTrays = "SlideRuleTrays";
const std::string kTitle = "Vorodi 2000";
const std::string kInvalid = "選択したプリンタは有効ではありません";

// The printer takes no job, for `cause`.
void ExpectInvalidPrinter(PrintSystem& system, const std::string& printer, const std::string& cause) {
  const int temporaries = TemporaryFiles();
  try {
    system.StartJob(printer, system.DefaultSettings(printer), kTitle);
    ADD_FAILURE() << "StartJob(" << printer << ") did not throw";
  } catch (const EPrinter& e) {
    EXPECT_EQ(std::string(e.what()), kInvalid + " (" + printer + ": " + cause + ")");
  }
  EXPECT_EQ(TemporaryFiles(), temporaries);
}

class CupsDefaultQueue : public ::testing::Test {
 protected:
  // Prints one job with what `draw` puts on the page and waits for the
  // scheduler to finish it; the queue's output is then that job's PDF.
  template <typename Draw>
  void PrintAndWait(const PrinterSettings& settings, Draw draw) {
    const auto before = QueueJobs(kPdf);
    auto job = system->StartJob(kPdf, settings, kTitle);
    draw(*job);
    job->Submit();
    const auto added = NewJobs(before, SettledQueueJobs(kPdf));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].state, kJobCompleted);
    EXPECT_EQ(added[0].title, kTitle);
  }

  std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
};

TEST_F(CupsDefaultQueue, ListsTheQueueWithItsDriversPapers) {
  EXPECT_EQ(system->PrinterNames(), std::vector<std::string>{kPdf});
  EXPECT_EQ(system->DefaultPrinter(), kPdf);

  const auto papers = system->PaperSizes(kPdf);
  ASSERT_EQ(papers.size(), 34u);  // every PageSize of the Generic PDF driver
  EXPECT_EQ(papers[0], (PaperSize{"Letter", "Letter"}));
  EXPECT_EQ(papers[1], (PaperSize{"Letter.Fullbleed", "Letter (Borderless)"}));
  EXPECT_EQ(papers[2], (PaperSize{"A4", "A4"}));
  EXPECT_EQ(papers[8], (PaperSize{"ISOB5", "ISO B5"}));
  EXPECT_TRUE(system->PaperSources(kPdf).empty());

  // The driver's own default paper, not the A4 that a fresh QPrinter assumes.
  EXPECT_EQ(system->DefaultSettings(kPdf), (PrinterSettings{kPortrait, "Letter", std::nullopt}));
}

// What the driver has is kept; anything else falls back to its defaults.
struct ValidateRow {
  std::string name;
  PrinterSettings asked, taken;
};

class CupsDefaultQueueValidate : public CupsDefaultQueue, public ::testing::WithParamInterface<ValidateRow> {};

TEST_P(CupsDefaultQueueValidate, KeepsWhatTheDriverHasAndFallsBackOtherwise) {
  EXPECT_EQ(system->Validate(kPdf, GetParam().asked), GetParam().taken);
}

// Instances are named after the suite's scheduler, so that its fixture picks
// them.
INSTANTIATE_TEST_SUITE_P(
    CupsDefaultQueue, CupsDefaultQueueValidate,
    ::testing::Values(
        ValidateRow{"A4Landscape", {kLandscape, "A4", std::nullopt}, {kLandscape, "A4", std::nullopt}},
        ValidateRow{"BorderlessA5Portrait",
                    {kPortrait, "A5.Fullbleed", std::nullopt},
                    {kPortrait, "A5.Fullbleed", std::nullopt}},
        ValidateRow{"PaperTheDriverLacks", {kLandscape, "A3", std::nullopt}, {kLandscape, "Letter", std::nullopt}},
        ValidateRow{"OnlyAnUnknownTray", {std::nullopt, std::nullopt, "Tray9"}, {kPortrait, "Letter", std::nullopt}},
        ValidateRow{"UnknownOrientation", {7, "EnvDL", std::nullopt}, {kLandscape, "EnvDL", std::nullopt}}),
    RowName());

TEST_F(CupsDefaultQueue, UnknownPrinterHasNoPapersAndTakesNoJob) {
  EXPECT_TRUE(system->PaperSizes("NoSuchQueue").empty());
  EXPECT_EQ(system->DefaultSettings("NoSuchQueue"), (PrinterSettings{kPortrait, std::nullopt, std::nullopt}));
  ExpectInvalidPrinter(*system, "NoSuchQueue", "キューがありません");
}

// The page is the driver's paper at its resolution (600 dpi), less the
// driver's margins, turned as asked, in whole pixels inside it: on a side
// that is not whole pixels long (A4's 7016.67), the grid midway between those
// counted from the two edges leaves a part of a pixel at either end.
struct PageRow {
  std::string name;
  PrinterSettings settings;
  double widthPoints, heightPoints;
};

class CupsDefaultQueuePage : public CupsDefaultQueue, public ::testing::WithParamInterface<PageRow> {};

TEST_P(CupsDefaultQueuePage, IsThePrintableAreaInDevicePixels) {
  const PageRow& row = GetParam();
  auto job = system->StartJob(kPdf, row.settings, kTitle);
  const double width = row.widthPoints * 600 / 72;
  const double height = row.heightPoints * 600 / 72;
  EXPECT_LE(job->PageWidth(), width);
  EXPECT_GT(job->PageWidth(), width - 2);
  EXPECT_LE(job->PageHeight(), height);
  EXPECT_GT(job->PageHeight(), height - 2);
  EXPECT_EQ(job->PageCanvas().FontPixelsPerInch(), 600);
}

INSTANTIATE_TEST_SUITE_P(
    CupsDefaultQueue, CupsDefaultQueuePage,
    ::testing::Values(PageRow{"LetterPortrait", {kPortrait, "Letter", std::nullopt}, 612 - 18 - 18, 792 - 36 - 36},
                      PageRow{"LetterLandscape", {kLandscape, "Letter", std::nullopt}, 792 - 36 - 36, 612 - 18 - 18},
                      PageRow{"A4Landscape", {kLandscape, "A4", std::nullopt}, 842 - 36 - 36, 595 - 18 - 18},
                      PageRow{"BorderlessA4Landscape", {kLandscape, "A4.Fullbleed", std::nullopt}, 842, 595}),
    RowName());

TEST_F(CupsDefaultQueue, PrintedSheetIsOneLandscapePageWithItsText) {
  const auto output = QueueOutput(kPdf);
  const int temporaries = TemporaryFiles();
  PrintAndWait({kLandscape, "A4", std::nullopt},
               [](PrintJob& job) { DrawSlideRule(job.PageCanvas(), job.PageWidth(), false); });
  EXPECT_EQ(TemporaryFiles(), temporaries);

  const auto info = PdfInfo(output);
  EXPECT_EQ(info.at("Pages"), "1");
  EXPECT_EQ(info.at("Title"), kTitle);
  EXPECT_EQ(PaperOf(info), "A4");
  EXPECT_TRUE(SheetLiesAlongLongEdge(output));
  const std::string text = PdfText(output);
  for (const char* caption : {"燃費", "距離", "給油量・分", "時間", "(km/㍑)", "600dpi 仕様"}) {
    EXPECT_NE(text.find(caption), std::string::npos) << caption << " not in:\n" << text;
  }
}

TEST_F(CupsDefaultQueue, JobDestroyedWithoutSubmitReachesNoPrinter) {
  const auto output = QueueOutput(kPdf);
  std::filesystem::remove(output);
  const auto before = QueueJobs(kPdf);
  const int temporaries = TemporaryFiles();
  {
    auto job = system->StartJob(kPdf, {kLandscape, "A4", std::nullopt}, kTitle);
    DrawSlideRule(job->PageCanvas(), job->PageWidth(), false);
  }
  // Nothing was sent, so nothing can still be on its way.
  EXPECT_TRUE(NewJobs(before, QueueJobs(kPdf)).empty());
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(TemporaryFiles(), temporaries);

  // The queue takes the next job as usual, this time portrait.
  PrintAndWait({kPortrait, "Letter", std::nullopt},
               [](PrintJob& job) { DrawSlideRule(job.PageCanvas(), job.PageWidth(), false); });
  const auto info = PdfInfo(output);
  EXPECT_EQ(info.at("Pages"), "1");
  EXPECT_EQ(PaperOf(info), "letter");
  EXPECT_FALSE(SheetLiesAlongLongEdge(output));
}

TEST_F(CupsDefaultQueue, TwoJobsAreTwoJobs) {
  const auto before = QueueJobs(kPdf);
  for (int i = 0; i < 2; ++i) {
    auto job = system->StartJob(kPdf, {kLandscape, "A4", std::nullopt}, kTitle);
    DrawSlideRule(job->PageCanvas(), job->PageWidth(), false);
    job->Submit();
  }
  const auto added = NewJobs(before, SettledQueueJobs(kPdf));
  ASSERT_EQ(added.size(), 2u);
  for (const auto& job : added) EXPECT_EQ(job.state, kJobCompleted);
}

// A queue that stops taking jobs while the page is drawn: Submit reports it
// rather than losing the page quietly, and leaves no file behind.
TEST_F(CupsDefaultQueue, SubmitToAQueueThatStoppedTakingJobsFails) {
  const int temporaries = TemporaryFiles();
  const auto before = QueueJobs(kPdf);
  auto job = system->StartJob(kPdf, {kLandscape, "A4", std::nullopt}, kTitle);
  DrawSlideRule(job->PageCanvas(), job->PageWidth(), false);
  CommandOutput("PATH=/usr/sbin:$PATH cupsreject " + kPdf);
  try {
    job->Submit();
    ADD_FAILURE() << "Submit did not throw";
  } catch (const EPrinter& e) {
    // The scheduler's own words follow the queue's name.
    EXPECT_EQ(std::string(e.what()), kInvalid + " (" + kPdf + ": Destination \"" + kPdf + "\" is not accepting jobs.)");
  }
  CommandOutput("PATH=/usr/sbin:$PATH cupsaccept " + kPdf);
  EXPECT_TRUE(NewJobs(before, QueueJobs(kPdf)).empty());
  EXPECT_EQ(TemporaryFiles(), temporaries);
}

// The printed PDF, rendered at the printer's resolution, has the canvas's
// pixels: pen widths, left-out end pixels, opaque text cells, and glyphs that
// end where TextWidth says.
TEST_F(CupsDefaultQueue, PrintedPixelsKeepTheCanvasRules) {
  constexpr int kTextX = 100;
  constexpr int kTextY = 450;
  constexpr int kHeight = 130;
  const std::string label = "燃費";
  const int kCrossings[] = {kTextY + 10, kTextY + 50, kTextY + 90};
  int textWidth = 0;
  PrintAndWait({kPortrait, "Letter", std::nullopt}, [&](PrintJob& job) {
    Canvas& canvas = job.PageCanvas();
    for (int width = 1; width <= 3; ++width) {
      canvas.SetPenWidth(width);
      canvas.MoveTo(100, 100 * width);
      canvas.LineTo(600, 100 * width);
    }
    // Lines through the text cell, which the cell hides.
    canvas.SetPenWidth(3);
    for (int y : kCrossings) {
      canvas.MoveTo(50, y);
      canvas.LineTo(800, y);
    }
    canvas.SetFontHeight(kHeight);
    canvas.SetFontColor(clBlue);
    textWidth = canvas.TextWidth(label);
    canvas.TextOut(kTextX, kTextY, label);
  });
  ASSERT_GT(textWidth, 0);

  // Letter's printable area starts 18 points from the left and 36 from the top.
  const QImage page = Render(QueueOutput(kPdf), 600, 150, 300, 900, 700);
  ASSERT_EQ(page.size(), QSize(900, 700));
  auto at = [&](int x, int y) {
    return RGBColor(qRed(page.pixel(x, y)), qGreen(page.pixel(x, y)), qBlue(page.pixel(x, y)));
  };

  // Width 1 covers its row, 2 the row above too, 3 one row on either side.
  const struct { int width, firstRow, lastRow; } kLines[] = {{1, 100, 100}, {2, 199, 200}, {3, 299, 301}};
  for (const auto& line : kLines) {
    SCOPED_TRACE(::testing::Message() << "pen width " << line.width);
    for (int row = line.firstRow - 1; row <= line.lastRow + 1; ++row) {
      EXPECT_EQ(at(300, row), row >= line.firstRow && row <= line.lastRow ? clBlack : clWhite) << "row " << row;
    }
    EXPECT_EQ(at(100, line.firstRow), clBlack);
  }
  EXPECT_EQ(at(599, 100), clBlack);
  EXPECT_EQ(at(600, 100), clWhite);  // the end pixel

  int inkLeft = 1 << 30;
  int inkRight = -1;
  for (int y = kTextY; y < kTextY + kHeight; ++y) {
    const bool onLine =
        std::any_of(std::begin(kCrossings), std::end(kCrossings), [&](int line) { return std::abs(y - line) <= 1; });
    EXPECT_EQ(at(kTextX - 1, y) == clBlack, onLine) << "row " << y;
    for (int x = kTextX; x < kTextX + textWidth; ++x) {
      ASSERT_NE(at(x, y), clBlack) << "the cell is not opaque at " << x << "," << y;
      if (at(x, y) != clWhite) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x + 1);
      }
    }
  }
  for (int x = kTextX + textWidth; x < kTextX + textWidth + kHeight; ++x) {
    EXPECT_NE(at(x, kTextY + 10), clBlue) << "a glyph beyond the measured width at " << x;
  }
  EXPECT_GE(inkLeft, kTextX);
  EXPECT_LE(inkLeft, kTextX + kHeight / 8);
  EXPECT_LE(inkRight, kTextX + textWidth);
  EXPECT_GE(inkRight, kTextX + textWidth - kHeight / 8);
}

class CupsNoDefault : public ::testing::Test {
 protected:
  std::unique_ptr<PrintSystem> system = MakeCupsPrintSystem(testing::SheetFace());
};

TEST_F(CupsNoDefault, ListsBothQueuesAndNoDefault) {
  EXPECT_EQ(system->PrinterNames(), (std::vector<std::string>{kPdf, kTrays}));
  EXPECT_EQ(system->DefaultPrinter(), std::nullopt);
}

// A driver with input slots, whose queue sets its own defaults.
TEST_F(CupsNoDefault, QueueDefaultsAndSourcesComeFromTheQueue) {
  const auto papers = system->PaperSizes(kTrays);
  ASSERT_EQ(papers.size(), 11u);  // the driver's custom size is no paper
  EXPECT_EQ(papers[0], (PaperSize{"A4", "A4"}));
  EXPECT_EQ(papers[4], (PaperSize{"FanFoldGermanLegal", "8.5 x 13"}));
  EXPECT_EQ(system->PaperSources(kTrays), (std::vector<PaperSize>{{"AutoSelect", "Auto Select"},
                                                                  {"1stTray", "Tray 1"},
                                                                  {"2ndTray", "Tray 2"},
                                                                  {"BypassTray", "Manual Feeder"}}));
  EXPECT_EQ(system->DefaultSettings(kTrays), (PrinterSettings{kLandscape, "A5", "2ndTray"}));
  EXPECT_EQ(system->Validate(kTrays, {kPortrait, "A3", "Tray9"}), (PrinterSettings{kPortrait, "A5", "2ndTray"}));
  EXPECT_EQ(system->Validate(kTrays, {std::nullopt, "A4", "1stTray"}), (PrinterSettings{kLandscape, "A4", "1stTray"}));
}

// The page has the queue's default paper and orientation.
TEST_F(CupsNoDefault, JobPrintsOnTheQueuesDefaultPaper) {
  const auto before = QueueJobs(kTrays);
  auto job = system->StartJob(kTrays, system->DefaultSettings(kTrays), kTitle);
  DrawSlideRule(job->PageCanvas(), job->PageWidth(), false);
  job->Submit();
  const auto added = NewJobs(before, SettledQueueJobs(kTrays));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].state, kJobCompleted);

  EXPECT_EQ(PaperOf(PdfInfo(QueueOutput(kTrays))), "A5");
  EXPECT_TRUE(SheetLiesAlongLongEdge(QueueOutput(kTrays)));
}

TEST(CupsRejecting, QueueIsListedButTakesNoJob) {
  auto system = MakeCupsPrintSystem(testing::SheetFace());
  EXPECT_EQ(system->PrinterNames(), std::vector<std::string>{kPdf});
  EXPECT_EQ(system->DefaultPrinter(), kPdf);
  ExpectInvalidPrinter(*system, kPdf, "ジョブを受け付けていません: closed for the test");
  EXPECT_TRUE(QueueJobs(kPdf).empty());
}

TEST(CupsNoQueues, NoPrintersAndNoDefault) {
  auto system = MakeCupsPrintSystem(testing::SheetFace());
  EXPECT_TRUE(system->PrinterNames().empty());
  EXPECT_EQ(system->DefaultPrinter(), std::nullopt);
  ExpectInvalidPrinter(*system, kPdf, "キューがありません");
}

}  // namespace
}  // namespace slide_rule
