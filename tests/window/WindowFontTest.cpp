// The window's font is the sheet's face, at the requested pixel height.

#include <gtest/gtest.h>

#include <QFontInfo>

#include <string>

#include "tests/support/SheetFace.h"
#include "window/WindowFont.h"

namespace slide_rule {
namespace {

// Each parameter is a pixel height that the test both requests and expects back.
class WindowFontTest : public ::testing::TestWithParam<int> {};

TEST_P(WindowFontTest, IsTheSheetsGothicAtThePixelHeight) {
  // QFontInfo describes the font Qt actually resolved, not the one requested, so a fallback to
  // another face shows up in the checks below.
  const QFontInfo font(WindowFont(testing::SheetFace(), GetParam()));
  EXPECT_EQ(font.family().toStdString(), "IPAPGothic");
  EXPECT_EQ(font.pixelSize(), GetParam());
  EXPECT_EQ(font.style(), QFont::StyleNormal);
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_TRUE(font.exactMatch());
}

// The suffix names each case by its height, so 12 ends in "12Pixels".
INSTANTIATE_TEST_SUITE_P(Heights, WindowFontTest, ::testing::Values(12, 15, 18),
                         [](const ::testing::TestParamInfo<int>& row) { return std::to_string(row.param) + "Pixels"; });

}  // namespace
}  // namespace slide_rule
