// The layers of a vector sheet read from what a drawing says its lines are
// for, never from their pens: small drawings on the layer canvas.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "output/sheet/SheetLayers.h"
#include "output/sheet/ShownBoxes.h"
#include "raster/PixelCanvas.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {
namespace {

using ::testing::ElementsAreArray;

// A line's centres as "x,y x,y ...", " closed" after a closed one.
std::vector<std::string> Described(const std::vector<CentreLine>& lines) {
  std::vector<std::string> described;
  for (const CentreLine& line : lines) {
    std::string text;
    for (const CentreLine::Point& p : line.points) {
      text += (text.empty() ? "" : " ") + std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    described.push_back(text + (line.closed ? " closed" : ""));
  }
  return described;
}

void Pen(Canvas& canvas, TColor color, int width, TPenStyle style) {
  canvas.SetPenColor(color);
  canvas.SetPenWidth(width);
  canvas.SetPenStyle(style);
}

struct LayerCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  std::vector<std::string> cuts;
  std::vector<std::string> folds;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

const LayerCase kLayerCases[] = {
    // The pen of the sheet's outlines, on a line of the artwork.
    {"BlackThreePixelArtworkIsNotCut",
     [](Canvas& c) {
       Pen(c, clBlack, 3, TPenStyle::psSolid);
       c.SetLineRole(TLineRole::lrArtwork);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
       c.Rectangle(5, 5, 20, 20);
     },
     {},
     {}},
    {"DottedArtworkIsNotFolded",
     [](Canvas& c) {
       Pen(c, clBlack, 1, TPenStyle::psDot);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
     },
     {},
     {}},
    {"CutWhateverThePen",
     [](Canvas& c) {
       Pen(c, clRed, 1, TPenStyle::psDot);
       c.SetLineRole(TLineRole::lrCut);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
       c.LineTo(30, 20);
     },
     {"2,2 30,2 30,20"},
     {}},
    {"FoldedWhateverThePen",
     [](Canvas& c) {
       Pen(c, clBlack, 3, TPenStyle::psSolid);
       c.SetLineRole(TLineRole::lrFold);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
       c.LineTo(30, 20);
     },
     {},
     {"2,2 30,2", "30,2 30,20"}},
    {"CutRectangleIsClosed",
     [](Canvas& c) {
       Pen(c, clGreen, 1, TPenStyle::psSolid);
       c.SetLineRole(TLineRole::lrCut);
       c.Rectangle(5, 5, 20, 20);
     },
     {"5,5 19,5 19,19 5,19 closed"},
     {}},
    // A change of pen on the way is still the same outline.
    {"PenChangeKeepsTheOutline",
     [](Canvas& c) {
       c.SetLineRole(TLineRole::lrCut);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
       Pen(c, clRed, 2, TPenStyle::psDot);
       c.LineTo(30, 20);
     },
     {"2,2 30,2 30,20"},
     {}},
    // Artwork between two cut stretches belongs to neither.
    {"ArtworkBetweenCutsIsLeftOut",
     [](Canvas& c) {
       Pen(c, clBlack, 3, TPenStyle::psSolid);
       c.SetLineRole(TLineRole::lrCut);
       c.MoveTo(2, 2);
       c.LineTo(30, 2);
       c.SetLineRole(TLineRole::lrArtwork);
       c.LineTo(30, 20);
       c.SetLineRole(TLineRole::lrCut);
       c.LineTo(2, 20);
     },
     {"2,2 30,2", "30,20 2,20"},
     {}},
};

class LayerCanvasTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerCanvasTest, CutsAndFoldsAreWhatTheDrawingSays) {
  PixelCanvas raster(std::make_unique<BoxRecorder>(40, 30), 96, testing::SheetFace());
  LayerCanvas canvas(raster);
  GetParam().draw(canvas);
  const SheetLayers layers = canvas.Layers();
  EXPECT_THAT(Described(layers.cuts), ElementsAreArray(GetParam().cuts));
  EXPECT_THAT(Described(layers.folds), ElementsAreArray(GetParam().folds));
}

INSTANTIATE_TEST_SUITE_P(Drawings, LayerCanvasTest, ::testing::ValuesIn(kLayerCases), RowName());

}  // namespace
}  // namespace slide_rule
