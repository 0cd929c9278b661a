// Index triangles and stems that point at particular values of the body
// scale, and the green unit-conversion index below it.

#include <string>

#include "drawing/RuleScales.h"
#include "drawing/SheetGeometry.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"

namespace slide_rule {
namespace {

class IndexMarks {
 public:
  IndexMarks(Canvas& canvas, const SheetUnits& units)
      : canvas_(canvas),
        units_(units),
        halfWidth_(units.ToPx(25)),
        labelGap_(units.ToPx(60)),
        baseline_(units.ToPx(DescriptionOf(RuleScale::kBody).baseRow)) {}

  // A fan of lines from the apex to every pixel of the base, 50 sheet units
  // wide: always lines, never a filled polygon.
  void Triangle(int x, int apexRow, int baseRow) {
    const int apexY = units_.ToPx(apexRow);
    const int baseY = units_.ToPx(baseRow);
    for (int s = x - halfWidth_; s <= x + halfWidth_; ++s) {
      canvas_.MoveTo(x, apexY);
      canvas_.LineTo(s, baseY);
    }
  }

  // A conversion mark's triangle in the box and its repeat above the window,
  // drawn in one pass, line by line, to the base pixel rightEnd.
  void ConversionTriangles(int x, int rightEnd) {
    const int boxApex = units_.ToPx(2300);
    const int boxBase = units_.ToPx(2400);
    const int windowApex = units_.ToPx(800);
    const int windowBase = units_.ToPx(700);
    for (int s = x - halfWidth_; s <= rightEnd; ++s) {
      canvas_.MoveTo(x, boxApex);
      canvas_.LineTo(s, boxBase);
      canvas_.MoveTo(x, windowApex);
      canvas_.LineTo(s, windowBase);
    }
  }
  void ConversionTriangles(int x) { ConversionTriangles(x, x + halfWidth_); }

  // From the body scale's baseline down to the top of the conversion box.
  void Stem(int x) { DrawVerticalLine(canvas_, x, baseline_, units_.ToPx(2300)); }

  // The text ends 60 sheet units before the mark; measured is the text whose
  // width places it, which may be longer than the text drawn.
  void LabelLeftOf(int x, int row, const std::string& text, const std::string& measured) {
    const std::int64_t left = std::int64_t{x} - canvas_.TextWidth(measured) - labelGap_;
    canvas_.TextOut(ClampToInt(left), units_.ToPx(row), text);
  }
  void LabelLeftOf(int x, int row, const std::string& text) { LabelLeftOf(x, row, text, text); }

  void LabelRightOf(int x, int row, const std::string& text) { canvas_.TextOut(x + labelGap_, units_.ToPx(row), text); }

  void SetColors(TColor color) {
    canvas_.SetPenColor(color);
    canvas_.SetFontColor(color);
  }

 private:
  Canvas& canvas_;
  const SheetUnits& units_;
  const int halfWidth_;
  const int labelGap_;
  const int baseline_;
};

}  // namespace

void DrawIndexMarks(Canvas& canvas, const SheetUnits& units, const LogScale& body) {
  const auto px = [&units](int sheetUnits) { return units.ToPx(sheetUnits); };
  IndexMarks marks(canvas, units);
  const int leftIndex = DescriptionOf(RuleScale::kBody).leftIndex;
  const int rightIndex = 10 * leftIndex;

  // The conversion box, with its caption right-aligned 40 sheet units before it.
  marks.SetColors(clGreen);
  canvas.Rectangle(px(4500), px(2300), px(9380), px(2500));
  const std::string caption = "単位変換指標";
  canvas.TextOut(ClampToInt(std::int64_t{px(4460)} - canvas.TextWidth(caption)), px(2340), caption);

  // Red triangles pointing down into the window at 60 and 600, and up at 100.
  marks.SetColors(clRed);
  int x = body.X(rightIndex);
  canvas.SetPenWidth(1);
  marks.Triangle(x, 800, 700);
  TextOutCentred(canvas, x, px(570), "(km/㍑)");

  x = body.X(leftIndex);
  canvas.SetPenWidth(1);
  marks.Triangle(x, 800, 700);

  x = body.X(100);
  canvas.SetPenColor(clRed);
  canvas.SetPenWidth(1);
  marks.Triangle(x, 1800, 1900);

  // The maroon reference mark at 600 in the box. The green unit names end one
  // space before its "(km)", so the two read as one line in two colours.
  marks.SetColors(clMaroon);
  x = body.X(rightIndex);
  marks.Stem(x);
  marks.Triangle(x, 2300, 2400);
  marks.LabelLeftOf(x, 2340, "(km)");
  canvas.SetFontColor(clGreen);
  marks.LabelLeftOf(x, 2340, "(㍑,km/h,km)", "(㍑,km/h,km) (km)");

  marks.SetColors(clGreen);
  // The mile mark's right end is rounded from SheetScale * 25 + x rather than
  // x + ToPx(25), so at widths of 400k + 200 pixels it has one line more or less.
  x = body.X(kMileMark);
  marks.Stem(x);
  marks.ConversionTriangles(x, RoundHalfEven(units.SheetScale() * 25.0L + static_cast<Extended>(x)));
  marks.LabelRightOf(x, 2350, "(mile)");

  x = body.X(kKnotMark);
  marks.Stem(x);
  marks.ConversionTriangles(x);
  marks.LabelLeftOf(x, 2340, "(knot)");

  x = body.X(kGallonMark);
  marks.Stem(x);
  marks.ConversionTriangles(x);
  marks.LabelRightOf(x, 2340, "(gallon)");

  // The left index of the body scale.
  marks.SetColors(clBlue);
  x = body.X(leftIndex);
  marks.Stem(x);
  marks.Triangle(x, 2300, 2400);
  marks.LabelRightOf(x, 2340, "(km)");
}

}  // namespace slide_rule
