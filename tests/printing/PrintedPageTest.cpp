// The sheet printed through the private PDF queue (a scheduler of its own,
// see CupsFixture.cmake) and rendered at the page's resolution by
// ghostscript and by poppler, without smoothing: outside the text cells the
// paper holds the raster canvas's pixels at the page's printable width. The
// queue's filter turns the landscape page onto portrait paper, so the
// rendered paper is turned back and the sheet found by its drawn extent.
#include <gtest/gtest.h>

#include <QTransform>

#include <optional>
#include <ostream>
#include <string>

#include "drawing/SlideRule.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/PageComparison.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

const std::string kPdf = "SlideRulePDF";

struct PrintedCase {
  const char* name;
  const char* paper;
  PageRenderer renderer;
};

void PrintTo(const PrintedCase& row, std::ostream* out) { *out << row.name; }

class PrintedPage : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedPage, EqualsTheRasterCanvasOutsideTheTextCells) {
  const auto system = MakeCupsPrintSystem(testing::SheetFace());
  const auto before = QueueJobs(kPdf);
  auto job = system->StartJob(kPdf, {kLandscape, GetParam().paper, std::nullopt}, "Vorodi 2000");
  const int width = job->PageWidth();
  const int height = job->PageHeight();
  const int dpi = job->PageCanvas().FontPixelsPerInch();
  DrawSlideRule(job->PageCanvas(), width, false);
  job->Submit();
  const auto added = NewJobs(before, SettledQueueJobs(kPdf));
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0].state, kJobCompleted);

  RasterSheet sheet;
  DrawRasterSheet(sheet, width, height, dpi);
  const QRect drawn = DrawnExtent(sheet.bitmap);
  const QImage paper = RenderPage(QueueOutput(kPdf), GetParam().renderer, dpi);
  // Whichever way the filter turned the page, one quarter turn brings the
  // sheet upright; the other one differs almost everywhere.
  std::optional<PageDifference> best;
  for (int degrees : {90, -90}) {
    const QImage page = paper.transformed(QTransform().rotate(degrees));
    const QRect found = DrawnExtent(page);
    if (found.size() != drawn.size()) continue;
    const PageDifference difference = CompareOutsideCells(page, found.topLeft() - drawn.topLeft(), sheet);
    if (!best || difference.pixels < best->pixels) best = difference;
  }
  ASSERT_TRUE(best) << "no turn of the " << paper.width() << " x " << paper.height() << " paper shows a drawing of "
                    << drawn.width() << " x " << drawn.height();
  EXPECT_EQ(best->pixels, 0) << "sheet " << width << " x " << height << " at " << dpi << " dpi:" << best->firstFew;
}

// At the queue's 600 dpi A4 (595 x 842 pt) is a whole number of pixels along
// neither side, so the grids counted from opposite edges are a third of a
// pixel apart; Letter (612 x 792 pt) is whole along both.
INSTANTIATE_TEST_SUITE_P(Papers, PrintedPage,
                         ::testing::Values(PrintedCase{"A4Ghostscript", "A4", PageRenderer::kGhostscript},
                                           PrintedCase{"A4Poppler", "A4", PageRenderer::kPoppler},
                                           PrintedCase{"LetterGhostscript", "Letter", PageRenderer::kGhostscript},
                                           PrintedCase{"LetterPoppler", "Letter", PageRenderer::kPoppler}),
                         RowName());

}  // namespace
}  // namespace slide_rule
