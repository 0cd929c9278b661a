// The printed sheet fits the page: drawn at the printable width, unless the
// sheet (67 high per 100 wide) would then run past the printable height;
// then at the largest width whose sheet fits.
#include <gtest/gtest.h>

#include "drawing/SlideRule.h"
#include "printing/access/PrintSlideRule.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"

namespace slide_rule::testing {
namespace {

struct Paper {
  const char* name;
  // Printable area of the portrait page at 600 dpi; printed landscape.
  int portraitWidth;
  int portraitHeight;
  int drawnWidth;
};

class SheetFit : public ::testing::TestWithParam<Paper> {};

TEST_P(SheetFit, TheWholeSheetLiesOnThePrintableArea) {
  const Paper& paper = GetParam();
  ScriptedPrinter p = StandardPrinter("P1");
  p.portraitWidth = paper.portraitWidth;
  p.portraitHeight = paper.portraitHeight;
  PrinterStack stack({p}, "P1");
  PrintSlideRule(*stack.access);
  ASSERT_EQ(stack.system->Jobs().size(), 1u);

  RecordingCanvas expected(p.pixelsPerInch);
  DrawSlideRule(expected, paper.drawnWidth, false);
  EXPECT_EQ(stack.system->Jobs()[0].ops, expected.Ops());
}

// Letter, A4 and A3 are narrower than the sheet's proportion: the printable
// width. Legal and the envelopes are wider: printable height x 100 / 67.
INSTANTIATE_TEST_SUITE_P(Papers, SheetFit,
                         ::testing::Values(Paper{"Letter", 4800, 6300, 6300}, Paper{"A4", 4760, 6814, 6814},
                                           Paper{"A3", 6814, 9684, 9684}, Paper{"Legal", 4800, 7800, 7164},
                                           Paper{"EnvelopeDL", 2398, 4996, 3579}, Paper{"Exact", 4690, 7000, 7000},
                                           Paper{"OneShort", 4689, 7000, 6998}),
                         RowName());

}  // namespace
}  // namespace slide_rule::testing
