// The window's font is the sheet's face, at the requested pixel height.

#include <gtest/gtest.h>

#include <QFontInfo>

#include "window/WindowFont.h"

namespace slide_rule {
namespace {

TEST(WindowFontTest, IsTheSheetsGothicAtThePixelHeight) {
  for (int pixels : {12, 15, 18}) {
    const QFontInfo font(WindowFont(pixels));
    EXPECT_EQ(font.family().toStdString(), "IPAPGothic") << pixels;
    EXPECT_EQ(font.pixelSize(), pixels);
    EXPECT_EQ(font.style(), QFont::StyleNormal);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_TRUE(font.exactMatch()) << pixels;
  }
}

}  // namespace
}  // namespace slide_rule
