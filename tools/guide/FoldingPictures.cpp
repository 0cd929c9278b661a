#include "tools/guide/FoldingPictures.h"

#include <string>
#include <utility>

#include "drawing/AssembledRule.h"
#include "drawing/SheetGeometry.h"
#include "drawing/SlideRule.h"
#include "output/bitmap/PngWriter.h"
#include "raster/AssembledSheet.h"
#include "raster/BitmapCanvas.h"

namespace slide_rule {
namespace {

// The body's width in the pictures, and the section's place beside it.
constexpr int kSheetWidth = 640;
constexpr int kMargin = 4;
constexpr int kSectionGap = 80;  // from the body's right edge to the section's front
constexpr int kLayerGap = 16;    // between the sleeve's front and back
constexpr int kFlapGap = 8;      // between the back and the flap glued on it
constexpr int kSectionWidth = 150;
constexpr int kLabelPixels = 16;
constexpr int kPaperPen = 3;

enum class Step { kCut, kFolded, kGlued, kSlide };

// A picture: rows of the sheet (those the step leaves in sight, between two
// edges in sheet units), and the section to the right of them.
class FoldingPicture {
 public:
  FoldingPicture(Typeface& face, TColor mark, int topEdge, int bottomEdge)
      : units_(kSheetWidth), top_(units_.ToPx(topEdge) - kMargin), face_(face), mark_(mark) {
    bitmap_.Reset(kSheetWidth + kSectionGap + kSectionWidth, units_.ToPx(bottomEdge) + 1 + kMargin - top_, clWhite);
  }

  TBitmap& Bitmap() { return bitmap_; }
  int Top() const { return top_; }
  // A row of the sheet in the picture.
  int Y(int sheetUnits) const { return units_.ToPx(sheetUnits) - top_; }
  const SheetUnits& Units() const { return units_; }

  // Copies rows [from, to) of a band of the sheet whose first row is `bandTop`.
  void ShowRows(const TBitmap& band, int bandTop, int from, int to) {
    bitmap_.CopyBox(band, 0, from - bandTop, 0, from - top_, band.Width(), to - from);
  }
  void MarkRow(int sheetUnits, int fromX, int toX) {
    const int y = Y(sheetUnits);
    bitmap_.FillBox(units_.ToPx(fromX), y, units_.ToPx(toX), y + 1, bitmap_.InkOf(mark_));
  }

  void DrawSection(Step step) {
    BitmapCanvas canvas(bitmap_, kStandardPixelsPerInch, face_);
    canvas.SetBrushColor(clWhite);
    canvas.SetFontHeight(kLabelPixels);
    const int front = kSheetWidth + kSectionGap;
    const int back = front + kLayerGap;
    const int flap = back + kFlapGap;
    const int edge = Y(kBodyTopEdge);
    const int fold = Y(kMiddleFold);
    const int flapEnd = Y(kBodyTopEdge + (kBodyTopEdge - kFlapEdge));
    Line(canvas, clBlack, kPaperPen, {front, step == Step::kCut ? Y(kFlapEdge) : edge}, {front, fold});
    Label(canvas, front - 2 * kLabelPixels, (edge + fold) / 2, "表");
    if (step == Step::kCut) {
      // Flat: the flap above, the lower half below; the fold lines marked.
      Line(canvas, clBlack, kPaperPen, {front, fold}, {front, Y(kBodyBottomEdge)});
      for (const int row : {edge, fold}) Line(canvas, mark_, 1, {front - 8, row}, {front + 9, row});
      Label(canvas, front + 8, (Y(kFlapEdge) + edge) / 2 - kLabelPixels / 2, "のりしろ");
      Label(canvas, front + 8, (fold + Y(kBodyBottomEdge)) / 2, "裏");
      return;
    }
    // The lower half folded behind, its bottom edge up at the top edge.
    Line(canvas, mark_, kPaperPen, {front, fold}, {back, fold});
    Line(canvas, clBlack, kPaperPen, {back, fold}, {back, edge});
    Label(canvas, back + kFlapGap + 8, (edge + fold) / 2, "裏");
    // The flap over the top edge to the back: standing off it until glued.
    Line(canvas, mark_, kPaperPen, {front, edge}, {flap, edge});
    if (step == Step::kFolded) {
      Line(canvas, clBlack, kPaperPen, {flap, edge}, {flap + 3 * kFlapGap, flapEnd});
      Label(canvas, flap + 4 * kFlapGap, flapEnd - kLabelPixels, "のりしろ");
      return;
    }
    canvas.SetPenColor(mark_);
    canvas.SetPenWidth(1);
    canvas.SetBrushColor(mark_);
    canvas.Rectangle(back + 2, edge + 2, flap, flapEnd);
    canvas.SetBrushColor(clWhite);
    Line(canvas, clBlack, kPaperPen, {flap, edge}, {flap, flapEnd});
    Label(canvas, flap + 8, (edge + flapEnd) / 2 - kLabelPixels / 2, "のり");
    if (step == Step::kSlide) {
      // Its top edge along the sleeve's top.
      const int slide = (front + back) / 2;
      const int slideEnd = Y(kBodyTopEdge + kSlideBottomEdge - kSlideTopEdge);
      Line(canvas, clBlue, kPaperPen, {slide, edge + kPaperPen}, {slide, slideEnd});
      Line(canvas, clBlue, 1, {slide, slideEnd - kLabelPixels}, {flap + 8, slideEnd - kLabelPixels});
      Label(canvas, flap + 10, slideEnd - kLabelPixels * 3 / 2, "スライド", clBlue);
    }
  }

 private:
  struct Point {
    int x;
    int y;
  };
  static void Line(Canvas& canvas, TColor color, int width, Point from, Point to) {
    canvas.SetPenColor(color);
    canvas.SetPenWidth(width);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
  }
  static void Label(Canvas& canvas, int x, int y, const std::string& text, TColor color = clBlack) {
    canvas.SetFontColor(color);
    canvas.TextOut(x, y, text);
  }

  SheetUnits units_;
  int top_;
  Typeface& face_;
  TColor mark_;
  TBitmap bitmap_;
};

}  // namespace

void SaveFoldingPictures(const std::filesystem::path& folder, Typeface& face, TColor markColor) {
  // The body as the sheet draws it, flat, flap and all.
  FoldingPicture cut(face, markColor, kFlapEdge, kBodyBottomEdge);
  TBitmap body;
  body.Reset(cut.Bitmap().Width(), cut.Bitmap().Height(), clWhite);
  {
    BitmapCanvas canvas(body, cut.Top(), kStandardPixelsPerInch, face);
    DrawSlideRule(canvas, kSheetWidth, false);
  }
  cut.ShowRows(body, cut.Top(), cut.Top(), cut.Top() + body.Height());
  cut.MarkRow(kBodyTopEdge, 100, 9900);
  cut.MarkRow(kMiddleFold, 100, 9400);
  cut.DrawSection(Step::kCut);
  SavePng(cut.Bitmap(), folder / "fold-cut.png");

  // Folded, the front alone shows: the rows from the top edge to the middle fold line.
  const AssembledRule rule(kSheetWidth);
  for (const auto& [step, name] : {std::pair{Step::kFolded, "fold-folded.png"}, {Step::kGlued, "fold-glued.png"}}) {
    FoldingPicture folded(face, markColor, kBodyTopEdge, kMiddleFold);
    folded.ShowRows(body, cut.Top(), rule.FrontTop(), rule.FrontBottom());
    folded.DrawSection(step);
    SavePng(folded.Bitmap(), folder / name);
  }

  // The slide in it, flush: the assembled rule.
  FoldingPicture assembled(face, markColor, kBodyTopEdge, kMiddleFold);
  AssembledSheet sheet(kStandardPixelsPerInch, face);
  sheet.SetWidth(kSheetWidth);
  assembled.ShowRows(sheet.View(), rule.FrontTop(), rule.FrontTop(), rule.FrontBottom());
  assembled.DrawSection(Step::kSlide);
  SavePng(assembled.Bitmap(), folder / "fold-slide.png");
}

}  // namespace slide_rule
