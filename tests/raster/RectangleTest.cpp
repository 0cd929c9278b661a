#include <climits>

#include "tests/raster/RasterFixture.h"

namespace slide_rule {
namespace {

using RectangleTest = RasterFixture;

// One-pixel pen: the right and bottom edges lie on x2 - 1 and y2 - 1, the
// inside takes the brush, and opposite corners may come in either order.
TEST_F(RectangleTest, OnePixelOutlineAndBrushInside) {
  const char* expected =
      ".......\n"
      ".#####.\n"
      ".#www#.\n"
      ".#####.\n"
      ".......\n";
  const struct { int x1, y1, x2, y2; } corners[] = {{1, 1, 6, 4}, {6, 4, 1, 1}, {1, 4, 6, 1}};
  for (const auto& c : corners) {
    Make(7, 5);
    canvas().Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(), expected);
  }
}

TEST_F(RectangleTest, ThreePixelPenLiesAcrossTheEdges) {
  Make(9, 8);
  canvas().SetPenWidth(3);
  canvas().Rectangle(2, 2, 8, 7);
  EXPECT_EQ(Picture(),
            ".........\n"
            ".########\n"
            ".########\n"
            ".########\n"
            ".###ww###\n"
            ".########\n"
            ".########\n"
            ".########\n");
}

TEST_F(RectangleTest, DegenerateAndHugeRectangles) {
  Make(4, 3);
  canvas().Rectangle(1, 1, 1, 3);  // no width: nothing
  canvas().Rectangle(2, 1, 3, 2);  // 1 x 1: one pixel of outline
  EXPECT_EQ(Picture(), "....\n..#.\n....\n");
  // The clearing rectangle of the export: outline outside the bitmap, all brush.
  Make(4, 3);
  canvas().SetPenColor(clWhite);
  canvas().Rectangle(0, 0, 5, 4);
  EXPECT_EQ(Picture(), "wwww\nwwww\nwwww\n");
  Make(4, 3);
  canvas().Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(Picture(), "wwww\nwwww\nwwww\n");
}

}  // namespace
}  // namespace slide_rule
