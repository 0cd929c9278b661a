// The body: flap, outline with the notch, fold lines, window, and the captions
// to the left of the window. Each line says whether it is cut or folded; the
// cut lines are drawn solid and 3 pixels wide, the fold lines dotted and 1 wide.

#include "drawing/SheetGeometry.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"

namespace slide_rule {

void DrawBodyOutline(Canvas& canvas, const SheetUnits& units, bool MarkWindowOnSlide) {
  const auto px = [&units](int sheetUnits) { return units.ToPx(sheetUnits); };

  canvas.SetFontHeight(px(kSheetFontHeight));
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(3);
  canvas.SetLineRole(TLineRole::lrCut);
  // The pen style is left as the caller prepared it (solid) for the flap.
  DrawPolyline(canvas, units, {{100, 500}, {300, kFlapEdge}, {9700, kFlapEdge}, {9900, 500}});

  // The flap's fold line, which is also the body's top edge: from where the
  // flap ended back to its start.
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetLineRole(TLineRole::lrFold);
  canvas.LineTo(px(100), px(500));

  // Left edge, bottom edge, right edge with the V notch whose apex lies on the
  // middle fold line.
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetPenWidth(3);
  canvas.SetLineRole(TLineRole::lrCut);
  DrawPolyline(canvas, units,
               {{100, 500},
                {100, kBodyBottomEdge},
                {9900, kBodyBottomEdge},
                {9900, 3440},
                {9400, 2520},
                {9900, 1600},
                {9900, 500}});

  canvas.SetPenWidth(1);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.SetLineRole(TLineRole::lrFold);
  DrawPolyline(canvas, units, {{100, kMiddleFold}, {9400, kMiddleFold}});

  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetPenWidth(kWindowPenWidth);
  canvas.SetLineRole(TLineRole::lrCut);
  canvas.Rectangle(px(kWindow.left), px(kWindow.top), px(kWindow.right), px(kWindow.bottom));
  canvas.SetPenWidth(1);
  canvas.SetLineRole(TLineRole::lrArtwork);

  // The band of the slide that the window shows (800 to 1650, 4100 lower).
  if (MarkWindowOnSlide) {
    canvas.Rectangle(px(kWindow.left), px(kWindow.top - 1 + kSlideBelowBody), px(kWindow.right),
                     px(kWindow.bottom + 1 + kSlideBelowBody));
  }

  // Each caption stands level with the row it names, on the body or, through
  // the window, on the slide.
  canvas.SetFontColor(clRed);
  canvas.TextOut(px(400), px(980), "燃費");
  canvas.SetFontColor(clBlack);
  canvas.TextOut(px(400), px(1185), "距離");
  canvas.TextOut(px(700), px(1120), "(A)");
  canvas.TextOut(px(700), px(1250), "(B)");
  canvas.SetFontColor(clMaroon);
  canvas.TextOut(px(300), px(1930), "給油量・分");
  canvas.SetFontColor(clBlue);
  canvas.TextOut(px(400), px(2100), "時間");
}

}  // namespace slide_rule
