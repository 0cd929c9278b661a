// What the program accepts of a PPD's numbers: resolutions as the driver
// writes them, and pages that can be printed; nothing it accepts can make a
// page's pixel count overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "printing/cups/CupsPpd.h"
#include "tests/printing/PpdWithPapers.h"
#include "tests/support/NamedCases.h"

namespace slide_rule {
namespace {

// The pair is in the order the text gives, so "600x300dpi" expects 600 first and 300 second. An
// empty optional means the whole text must be refused.
struct Resolution {
  const char* text;
  std::optional<std::pair<int, int>> parsed;
};

class ParseResolutionTest : public ::testing::TestWithParam<Resolution> {};

// The optionals are compared whole, so a text with one good half, such as "600x0dpi", fails the
// test if any pair comes back for it.
TEST_P(ParseResolutionTest, ReadsBothResolutionsOrNothing) {
  EXPECT_EQ(ParseResolution(GetParam().text), GetParam().parsed) << GetParam().text;
}

// A single number stands for both directions. The largest int is still parsed and one more is
// refused, so parsing checks only the form and the range of int; whether such a resolution can be
// used is tested separately below. Nothing may stand before the number or after the unit, not even
// a blank.
INSTANTIATE_TEST_SUITE_P(Texts, ParseResolutionTest,
                         ::testing::Values(Resolution{"600dpi", std::pair{600, 600}},
                                           Resolution{"600x300dpi", std::pair{600, 300}},
                                           Resolution{"2147483647dpi", std::pair{2147483647, 2147483647}},
                                           Resolution{"2147483648dpi", std::nullopt},
                                           Resolution{"99999999999999999999dpi", std::nullopt},
                                           Resolution{"0dpi", std::nullopt}, Resolution{"-300dpi", std::nullopt},
                                           Resolution{"600x0dpi", std::nullopt}, Resolution{"600", std::nullopt},
                                           Resolution{"600dpcm", std::nullopt}, Resolution{"x600dpi", std::nullopt},
                                           Resolution{"600dpi ", std::nullopt}, Resolution{"", std::nullopt}));

// Letter with the PDF driver's imageable area, changed by one field.
struct Page {
  const char* name;
  PpdPaper paper;
  int dpi;
  // What IsUsablePage must answer for this paper with `dpi` in both directions.
  bool usable;
};

// In points, 72 to the inch: width, length, then the area's left, bottom, right and top. The paper
// is thus 8.5 x 11 inches, with margins of 18 points at the sides and 36 at top and bottom.
PpdPaper Letter() { return {{612, 792, 18, 36, 594, 756}, {"Letter", "Letter"}}; }

// The member pointer lets a row name the one field it spoils. The other fields stay valid, so a
// refusal can only come from that field.
PpdPaper With(double PpdPaper::*field, double value) {
  PpdPaper paper = Letter();
  paper.*field = value;
  return paper;
}

class UsablePageTest : public ::testing::TestWithParam<Page> {};

TEST_P(UsablePageTest, OnlyAPrintablePageIsUsable) {
  const Page& page = GetParam();
  EXPECT_EQ(IsUsablePage(page.paper, page.dpi, page.dpi), page.usable);
}

// Every ordered comparison with NaN is false, so a check that looks only for bad values (width <=
// 0, say) would let it through. The rows put it in the paper's length and in the area's bottom.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The limits are tested on both sides: 72 and 9600 dpi pass, 71 and 9601 do not. At 9600 dpi
// Letter is 81600 x 105600 pixels, about 8.6 billion, which no 32-bit count holds. A length of
// 1e30 is finite, so a test for infinity alone would miss it. An area with left and right both 18
// has no width and is refused, while one that covers the whole paper is accepted.
INSTANTIATE_TEST_SUITE_P(Pages, UsablePageTest,
                         ::testing::Values(Page{"Letter", Letter(), 600, true}, Page{"Lowest", Letter(), 72, true},
                                           Page{"Highest", Letter(), 9600, true},
                                           Page{"BelowLowest", Letter(), 71, false},
                                           Page{"AboveHighest", Letter(), 9601, false},
                                           Page{"OneDpi", Letter(), 1, false},
                                           Page{"HugeDpi", Letter(), 2147483647, false},
                                           Page{"NoPaper", {{0, 0, 0, 0, 0, 0}, {"Z", "Z"}}, 600, false},
                                           Page{"NegativeWidth", With(&PpdPaper::width, -612), 600, false},
                                           Page{"HugePaper", With(&PpdPaper::length, 1e30), 600, false},
                                           Page{"InfinitePaper", With(&PpdPaper::width, kInfinity), 600, false},
                                           Page{"NaNPaper", With(&PpdPaper::length, kNaN), 600, false},
                                           Page{"InvertedArea", {{612, 792, 594, 756, 18, 36}, {"L", "L"}}, 600, false},
                                           Page{"EmptyArea", With(&PpdPaper::right, 18), 600, false},
                                           Page{"AreaBeyondThePaper", With(&PpdPaper::top, 800), 600, false},
                                           Page{"NegativeMargin", With(&PpdPaper::left, -1), 600, false},
                                           Page{"NaNArea", With(&PpdPaper::bottom, kNaN), 600, false},
                                           Page{"Borderless", {{612, 792, 0, 0, 612, 792}, {"B", "B"}}, 600, true}),
                         RowName());

// The page rows use one resolution for both directions; here just one of the two is bad, first the
// second, then the first.
TEST(UsableResolution, BothDirectionsCount) {
  EXPECT_TRUE(IsUsableResolution(600, 300));
  EXPECT_FALSE(IsUsableResolution(600, 1));
  EXPECT_FALSE(IsUsableResolution(2147483647, 600));
}

// Every way libcups takes a paper line counts towards the limit: any blank
// it takes between keyword and name, any line end it takes, and each
// keyword for which it looks a paper size up.
const PaperLines kPaperLines[] = {
    {"Space", " ", "\n", kPaperKeywords, 3},
    {"Tab", "\t", "\n", kPaperKeywords, 3},
    {"FormFeed", "\f", "\n", kPaperKeywords, 3},
    {"VerticalTab", "\v", "\n", kPaperKeywords, 3},
    {"SeveralBlanks", " \t \t", "\n", kPaperKeywords, 3},
    {"CarriageReturnLines", "\t", "\r", kPaperKeywords, 3},
    {"CarriageReturnLineFeedLines", "\t", "\r\n", kPaperKeywords, 3},
    {"PageSizeOnly", "\t", "\n", {"PageSize"}, 3},
    {"PaperDimensionOnly", "\t", "\n", {"PaperDimension"}, 0},
    {"ImageableAreaOnly", "\t", "\n", {"ImageableArea"}, 0},
};

class PpdPaperLimitTest : public ::testing::TestWithParam<PaperLines> {};

// Both parameterized tests below run for each row; googletest lets the instantiation stand before
// them.
INSTANTIATE_TEST_SUITE_P(Lines, PpdPaperLimitTest, ::testing::ValuesIn(kPaperLines), RowName());

// libcups reads papers written so (those with all three lines are offered).
TEST_P(PpdPaperLimitTest, AFewPapersAreRead) {
  const PpdOptions options = ParsePpd(PpdWithPapers(GetParam(), 3));
  EXPECT_EQ(options.papers.size(), GetParam().papersRead) << options.unusable;
  if (GetParam().papersRead > 0) {
    EXPECT_EQ(options.unusable, "");
  }
}

// The rows that offer no paper when there are few must be refused here too, so the limit counts
// papers as they are written, not as they are offered. A refused PPD offers none at all, not the
// first 2000. The expected text spells the limit out and has to change with kMaxPpdPapers.
TEST_P(PpdPaperLimitTest, OneOverTheLimitIsRefusedWithTheCause) {
  const PpdOptions options = ParsePpd(PpdWithPapers(GetParam(), kMaxPpdPapers + 1));
  EXPECT_EQ(options.unusable, "PPD: more than 2000 paper sizes");
  EXPECT_TRUE(options.papers.empty());
}

TEST(PpdPaperLimit, AsManyAsTheLimitAreAllOffered) {
  // Row 1 is the tab row with all three keywords, so 2000 papers take 6000 lines and still pass.
  // The generated names and sizes are all different within this count, so no paper can be lost as
  // a duplicate.
  const PpdOptions options = ParsePpd(PpdWithPapers(kPaperLines[1], kMaxPpdPapers));
  EXPECT_EQ(options.unusable, "");
  EXPECT_EQ(options.papers.size(), kMaxPpdPapers);
}

}  // namespace
}  // namespace slide_rule
