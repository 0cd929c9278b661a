// The assembled view's pixels: the front of the sheet as the raster canvas
// draws the whole sheet, and in the window's opening the slide's band of the
// same sheet, shifted by the slide's position and clipped to the opening.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "drawing/WorkedExamples.h"
#include "raster/AssembledSheet.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

// The whole sheet at a width, drawn once per width for all the cases.
const TBitmap& WholeSheet(int width) {
  static std::map<int, std::unique_ptr<TBitmap>> sheets;
  std::unique_ptr<TBitmap>& sheet = sheets[width];
  if (!sheet) {
    sheet = std::make_unique<TBitmap>();
    sheet->Reset(width, SheetHeightFor(width), clWhite);
    BitmapCanvas canvas(*sheet, kStandardPixelsPerInch, testing::SheetFace());
    DrawSlideRule(canvas, width, false);
  }
  return *sheet;
}

bool Inside(const PixelBox& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

struct Composition {
  const char* name;
  int width;
  Extended position;
};

class AssembledComposition : public ::testing::TestWithParam<Composition> {};

TEST_P(AssembledComposition, ViewIsTheSheetsFrontWithTheSlideShiftedIntoTheOpening) {
  const Composition& row = GetParam();
  AssembledSheet assembled(kStandardPixelsPerInch, testing::SheetFace());
  assembled.SetWidth(row.width);
  assembled.SetSlidePosition(row.position);
  const TBitmap& sheet = WholeSheet(row.width);
  const SheetUnits units(row.width);
  const int frontTop = units.ToPx(kBodyTopEdge);
  const int drop = units.ToPx(kSlideBelowBody);
  const int shift = RoundHalfEven(row.position * units.SheetScale());
  const PixelBox opening = assembled.Opening();
  const TBitmap& view = assembled.View();
  ASSERT_EQ(view.Width(), row.width);
  ASSERT_EQ(view.Height(), units.ToPx(kMiddleFold) + 1 - frontTop);
  ASSERT_GT(opening.right - opening.left, 0);
  int differing = 0;
  for (int y = 0; y < view.Height() && differing < 10; ++y) {
    const std::uint32_t* shown = view.DeviceScanLine(y);
    const std::uint32_t* front = sheet.DeviceScanLine(frontTop + y);
    for (int x = 0; x < view.Width(); ++x) {
      std::uint32_t expected = front[x];
      if (Inside(opening, x, y)) {
        const int slideX = x - shift;
        expected =
            slideX >= 0 && slideX < row.width ? sheet.DeviceScanLine(frontTop + y + drop)[slideX] : view.InkOf(clWhite);
      }
      if (shown[x] != expected && ++differing <= 10) ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
}

// Flush, the setting of a worked example (the slide drawn far out to the
// right) and both ends of the travel, at three widths.
Extended SettingNamed(std::string_view name) {
  for (const WorkedExample& example : WorkedExamples()) {
    if (example.name == name) return SettingOf(example);
  }
  throw std::logic_error("no worked example " + std::string(name));
}
const Extended kEconomyRightIndex = SettingNamed("EconomyRightIndex");

INSTANTIATE_TEST_SUITE_P(
    Rows, AssembledComposition,
    ::testing::Values(
        Composition{"Width700Flush", 700, 0}, Composition{"Width700Example", 700, kEconomyRightIndex},
        Composition{"Width700FarRight", 700, kSlideTravel}, Composition{"Width700FarLeft", 700, -kSlideTravel},
        Composition{"Width1920Flush", 1920, 0}, Composition{"Width1920Example", 1920, kEconomyRightIndex},
        Composition{"Width1920FarRight", 1920, kSlideTravel}, Composition{"Width1920FarLeft", 1920, -kSlideTravel},
        Composition{"Width3840Flush", 3840, 0}, Composition{"Width3840Example", 3840, kEconomyRightIndex},
        Composition{"Width3840FarRight", 3840, kSlideTravel}, Composition{"Width3840FarLeft", 3840, -kSlideTravel}),
    RowName());

class AssembledWidth : public ::testing::TestWithParam<int> {};

// The opening is what the window's outline encloses: on the plain sheet every
// pixel of it is blank, and the outline's pixels border it on all four sides.
TEST_P(AssembledWidth, OpeningIsTheInsideOfTheWindowsOutline) {
  const int width = GetParam();
  AssembledSheet assembled(kStandardPixelsPerInch, testing::SheetFace());
  assembled.SetWidth(width);
  const PixelBox opening = assembled.Opening();
  const TBitmap& sheet = WholeSheet(width);
  const int top = SheetUnits(width).ToPx(kBodyTopEdge);
  const auto at = [&](std::int64_t x, std::int64_t y) {
    return sheet.Pixel(static_cast<int>(x), static_cast<int>(y) + top);
  };
  for (std::int64_t y = opening.top; y < opening.bottom; ++y) {
    ASSERT_EQ(at(opening.left - 1, y), clBlack) << y;
    ASSERT_EQ(at(opening.right, y), clBlack) << y;
    for (std::int64_t x = opening.left; x < opening.right; ++x) ASSERT_EQ(at(x, y), clWhite) << x << ", " << y;
  }
  for (std::int64_t x = opening.left; x < opening.right; ++x) {
    ASSERT_EQ(at(x, opening.top - 1), clBlack) << x;
    ASSERT_EQ(at(x, opening.bottom), clBlack) << x;
  }
}

// A move redraws the opening and nothing else; a move within the same pixel
// redraws nothing; the position is kept in sheet units across a new width.
TEST_P(AssembledWidth, AMoveChangesOnlyTheOpening) {
  const int width = GetParam();
  AssembledSheet assembled(kStandardPixelsPerInch, testing::SheetFace());
  assembled.SetWidth(width);
  TBitmap before;
  before.Reset(width, assembled.View().Height(), clBlack);
  before.CopyBox(assembled.View(), 0, 0, 0, 0, width, before.Height());

  // On a whole pixel, then a third of a pixel further.
  const Extended position = assembled.Rule().PositionOfShift(77);
  const Extended nearby = position + assembled.Rule().PositionOfShift(1) / 3;
  const PixelBox changed = assembled.SetSlidePosition(position);
  const PixelBox opening = assembled.Opening();
  EXPECT_EQ(std::memcmp(&changed, &opening, sizeof changed), 0);
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      if (Inside(opening, x, y)) continue;
      ASSERT_EQ(assembled.View().Pixel(x, y), before.Pixel(x, y)) << x << ", " << y;
    }
  }
  const int shift = assembled.SlideShift();
  EXPECT_EQ(shift, 77);
  const PixelBox none = assembled.SetSlidePosition(nearby);
  EXPECT_EQ(none.right - none.left, 0);
  EXPECT_EQ(assembled.SlideShift(), shift);

  assembled.SetWidth(width / 2);
  EXPECT_EQ(assembled.SlidePosition(), nearby);
  EXPECT_EQ(assembled.SlideShift(), RoundHalfEven(assembled.SlidePosition() * SheetUnits(width / 2).SheetScale()));
}

TEST_P(AssembledWidth, TheSlideStaysInItsTravel) {
  AssembledSheet assembled(kStandardPixelsPerInch, testing::SheetFace());
  assembled.SetWidth(GetParam());
  assembled.SetSlidePosition(20000);
  EXPECT_EQ(assembled.SlidePosition(), kSlideTravel);
  assembled.SetSlidePosition(-20000);
  EXPECT_EQ(assembled.SlidePosition(), -kSlideTravel);
}

INSTANTIATE_TEST_SUITE_P(Widths, AssembledWidth, ::testing::Values(700, 1920, 3840), WidthName);

}  // namespace
}  // namespace slide_rule
