#include <climits>

#include "fonts/FontLocator.h"
#include "tests/raster/RasterFixture.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

class TextTest : public RasterFixture {
 protected:
  // Columns [left, right) and rows [top, bottom) of the black pixels, or an
  // empty box.
  struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  };
  Box InkBox() const {
    Box box;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if (bitmap.Pixel(x, y) == clBlack) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x + 1);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  }
};

// The cell, TextWidth wide and one font height high, is painted in the brush
// colour, then the glyphs 1-bit in the font colour: inside the cell only
// those two colours, outside it nothing changes.
TEST_F(TextTest, CellHidesWhatLiesUnderIt) {
  Make(260, 30);
  canvas().SetFontHeight(20);
  canvas().SetFontColor(clBlack);
  const std::string text = "単位変換指標(km/㍑)・60";
  const int width = canvas().TextWidth(text);
  ASSERT_GT(width, 60);
  ASSERT_LT(width + 3, 260);
  canvas().TextOut(3, 4, text);
  int black = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 260; ++x) {
      const TColor c = bitmap.Pixel(x, y);
      if (x >= 3 && x < 3 + width && y >= 4 && y < 24) {
        ASSERT_TRUE(c == clWhite || c == clBlack) << x << "," << y;
        black += c == clBlack;
      } else {
        ASSERT_EQ(c, kGround) << x << "," << y;
      }
    }
  }
  EXPECT_GT(black, 200);
  EXPECT_EQ(canvas().PenX(), 3 + width);
  EXPECT_EQ(canvas().PenY(), 4);
}

// TextWidth is the sum of the characters' whole-pixel advances in the sheet's
// face (IPAPGothic, each advance rounded on its own), without kerning ("AV",
// "VA", "To" are kerning pairs in most faces).
struct WidthRow {
  std::string name;
  int height;
  std::string text;
  int width;
};

class TextWidthTest : public TextTest, public ::testing::WithParamInterface<WidthRow> {};

TEST_P(TextWidthTest, IsTheSumOfWholePixelAdvances) {
  const WidthRow& row = GetParam();
  Make(1, 1);
  canvas().SetFontHeight(row.height);
  EXPECT_EQ(canvas().TextWidth(row.text), row.width);
  EXPECT_EQ(canvas().TextWidth("AV"), canvas().TextWidth("A") + canvas().TextWidth("V"));
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWidthTest,
                         ::testing::Values(WidthRow{"KerningPairsAt9", 9, "AVATo", 5 + 5 + 5 + 5 + 5},
                                           WidthRow{"KerningPairsAt130", 130, "AVATo", 77 + 77 + 77 + 73 + 73},
                                           WidthRow{"UnitAt20", 20, "(km/㍑)", 6 + 10 + 17 + 10 + 19 + 6},
                                           WidthRow{"UnitAt31", 31, "(km/㍑)", 10 + 15 + 25 + 15 + 29 + 10},
                                           WidthRow{"KanjiAt9", 9, "燃費・距離", 8 + 8 + 4 + 8 + 8},
                                           WidthRow{"KanjiAt130", 130, "燃費・距離", 121 + 121 + 61 + 121 + 121},
                                           WidthRow{"DigitsAt20", 20, "1234567890", 10 * 12},
                                           WidthRow{"DigitsAt31", 31, "1234567890", 10 * 18}),
                         RowName());

// The baseline lies at the scaled Windows ascent: a flat-bottomed glyph ends
// on the row above it, and a taller font gives wider texts.
TEST_F(TextTest, GlyphsSitOnTheScaledAscent) {
  Make(60, 40);
  canvas().SetFontHeight(20);
  canvas().TextOut(0, 0, "E");
  EXPECT_EQ(testing::SheetFace().Baseline(20), 16);  // 20 x 1802 / 2203 = 16.4
  EXPECT_EQ(InkBox().bottom, 16);
  EXPECT_GT(InkBox().top, 0);
  const int width20 = canvas().TextWidth("燃費");
  canvas().SetFontHeight(40);
  EXPECT_GT(canvas().TextWidth("燃費"), width20 * 3 / 2);
}

// A text is drawn in the font it is drawn in, whatever was measured before
// it: each row measures one text at one height, then draws another (or the
// same) at another (or the same), against the second drawn on a fresh bitmap.
struct MeasuredThenDrawn {
  std::string name;
  int measuredHeight;
  std::string measured;
  int drawnHeight;
  std::string drawn;
};

class MeasuredThenDrawnTest : public TextTest, public ::testing::WithParamInterface<MeasuredThenDrawn> {};

TEST_P(MeasuredThenDrawnTest, DrawsTheTextInItsOwnFont) {
  const MeasuredThenDrawn& row = GetParam();
  TBitmap fresh;
  fresh.Reset(120, 40, kGround);
  BitmapCanvas freshCanvas(fresh, kStandardPixelsPerInch, testing::SheetFace());
  freshCanvas.SetFontHeight(row.drawnHeight);
  freshCanvas.TextOut(2, 1, row.drawn);

  Make(120, 40);
  canvas().SetFontHeight(row.measuredHeight);
  canvas().TextWidth(row.measured);
  canvas().SetFontHeight(row.drawnHeight);
  canvas().TextOut(2, 1, row.drawn);
  EXPECT_EQ(canvas().PenX(), freshCanvas.PenX());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(bitmap.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasuredThenDrawnTest,
                         ::testing::Values(MeasuredThenDrawn{"SameTextSameHeight", 20, "燃費", 20, "燃費"},
                                           MeasuredThenDrawn{"SameTextTaller", 20, "燃費", 31, "燃費"},
                                           MeasuredThenDrawn{"SameTextShorter", 31, "燃費", 9, "燃費"},
                                           MeasuredThenDrawn{"APrefixOfIt", 20, "燃", 20, "燃費"},
                                           MeasuredThenDrawn{"ALongerText", 20, "燃費・距離", 20, "燃費"},
                                           MeasuredThenDrawn{"AnotherOfTheSameLength", 20, "距離", 20, "燃費"},
                                           MeasuredThenDrawn{"AtHeightZero", 0, "燃費", 20, "燃費"}),
                         RowName());

TEST_F(TextTest, HeightZeroDrawsNothing) {
  Make(20, 10);
  canvas().SetFontHeight(0);
  EXPECT_EQ(canvas().TextWidth("燃費"), 0);
  canvas().TextOut(2, 2, "燃費");
  const std::string ground = []() {
    std::string rows;
    for (int y = 0; y < 10; ++y) rows += std::string(20, '.') + "\n";
    return rows;
  }();
  EXPECT_EQ(Picture(), ground);
  EXPECT_EQ(canvas().PenX(), 2);
}

TEST_F(TextTest, TextAnywhereIsClipped) {
  Make(10, 10);
  canvas().SetFontHeight(130);
  const struct { int x, y; } positions[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 5, 0}, {-2000, -2000}};
  const std::string untouched = Picture();
  for (const auto& p : positions) canvas().TextOut(p.x, p.y, "単位変換指標");
  // Every cell ends before the bitmap or starts after it.
  EXPECT_EQ(Picture(), untouched);
  canvas().TextOut(5, 5, "単位変換指標");
  EXPECT_EQ(canvas().PenX(), 5 + canvas().TextWidth("単位変換指標"));
  EXPECT_EQ(canvas().PenY(), 5);
  // The cell reaches the bitmap only right of x = 5 and below y = 5.
  const std::string drawn = Picture();
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      if (x < 5 || y < 5) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(y * 11 + x)], '.') << x << "," << y;
      }
    }
  }
  EXPECT_NE(drawn, untouched);
}

// A character is rendered once per height; later texts reuse it.
TEST(TypefaceTest, GlyphsAreCached) {
  Typeface& face = testing::SheetFace();
  const Glyph& first = face.GlyphOf(17, U'㍑');
  EXPECT_EQ(&face.GlyphOf(17, U'㍑'), &first);
  EXPECT_NE(&face.GlyphOf(18, U'㍑'), &first);
  EXPECT_FALSE(first.runs.empty());
  EXPECT_GT(first.advance, 0);
}

TEST(TypefaceTest, MissingGlyphIsAnErrorNotABox) {
  EXPECT_THROW(testing::SheetFace().GlyphOf(20, U'\U0001F600'), FontNotFound);
}

struct Utf8Case {
  std::string name;
  std::string bytes;
  std::u32string characters;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().characters); }

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Test,
    ::testing::Values(Utf8Case{"OneToFourBytes", "a・㍑\xF0\x9F\x98\x80", U"a・㍑\U0001F600"},
                      Utf8Case{"Empty", "", U""}, Utf8Case{"CutShort", "\xE3\x83", U"\uFFFD\uFFFD"},
                      Utf8Case{"StrayContinuation", "\x80x", U"\uFFFDx"},
                      Utf8Case{"OverlongNul", "\xC0\x80", U"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongSlash", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"SurrogateHalf", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"LargestAndSmallest", "\xF4\x8F\xBF\xBF\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
                               U"\U0010FFFF\u0080\u0800\U00010000"}),
    RowName());

}  // namespace
}  // namespace slide_rule
