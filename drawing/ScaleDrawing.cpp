// A scale of the sheet drawn from its description: division by division, each
// in its pen, a tick at every value of its run followed by its labels.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drawing/RuleScales.h"
#include "drawing/SheetSections.h"
#include "drawing/SheetStrokes.h"

namespace slide_rule {
namespace {

// The pen and the font as the scale has set them: each is set where it
// changes, and at its first use whatever the canvas had before; the font
// height starts as the sheet's.
class ScaleInks {
 public:
  ScaleInks(Canvas& canvas, const SheetUnits& units) : canvas_(canvas), units_(units) {}

  void Pen(TColor color, int width) {
    if (penColor_ != color) canvas_.SetPenColor(*(penColor_ = color));
    if (penWidth_ != width) canvas_.SetPenWidth(*(penWidth_ = width));
  }

  // In sheet units; 0 is the sheet's own.
  void FontHeight(int height) {
    if (fontHeight_ == height) return;
    fontHeight_ = height;
    canvas_.SetFontHeight(units_.ToPx(height != 0 ? height : kSheetFontHeight));
  }

  void FontColor(TColor color) {
    if (fontColor_ != color) canvas_.SetFontColor(*(fontColor_ = color));
  }

 private:
  Canvas& canvas_;
  const SheetUnits& units_;
  std::optional<TColor> penColor_;
  std::optional<int> penWidth_;
  std::optional<TColor> fontColor_;
  int fontHeight_ = 0;
};

// The values of a division where a tick or a label stands, in order.
std::vector<int> MarkedValues(const TickDivision& division) {
  std::vector<int> values;
  const auto add = [&values](const TickRun& run) {
    for (int v = run.first; v <= run.last; v += run.step) values.push_back(v);
  };
  add(division);
  for (const LabelRow& row : division.labels) {
    for (const TickRun& run : row.at) add(run);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

class ScalePainter {
 public:
  ScalePainter(Canvas& canvas, const SheetUnits& units, const LogScale& scale, int baseRow)
      : canvas_(canvas), units_(units), scale_(scale), baseRow_(baseRow), inks_(canvas, units) {}

  void Division(const TickDivision& division) {
    const int from = units_.ToPx(baseRow_);
    const int to = units_.ToPx(baseRow_ + division.reach);
    inks_.Pen(division.color, division.penWidth);
    if (division.labels.empty()) {
      DrawTickRun(canvas_, scale_, division, from, to);
      return;
    }
    Font(division.labels.front());
    for (const int value : MarkedValues(division)) {
      const int x = scale_.X(value);
      if (division.Has(value)) DrawVerticalLine(canvas_, x, from, to);
      for (const LabelRow& row : division.labels) {
        if (IsTick(row.at, value)) Label(row, x, value);
      }
    }
    inks_.FontHeight(0);
  }

 private:
  void Font(const LabelRow& row) {
    inks_.FontHeight(row.fontHeight);
    inks_.FontColor(row.color);
  }

  void Label(const LabelRow& row, int x, int value) {
    Font(row);
    const std::string text = row.text(value);
    const int left = CentredLeft(canvas_, x, text);
    const int y = units_.ToPx(baseRow_ + row.row);
    canvas_.TextOut(left, y, text);
    if (row.lead == nullptr) return;
    inks_.FontColor(row.leadColor);
    canvas_.TextOut(left, y, row.lead(value));
  }

  Canvas& canvas_;
  const SheetUnits& units_;
  const LogScale& scale_;
  const int baseRow_;
  ScaleInks inks_;
};

}  // namespace

void DrawScale(Canvas& canvas, const SheetUnits& units, RuleScale scale, const LogScale& logScale) {
  const ScaleDescription& description = DescriptionOf(scale);
  ScalePainter painter(canvas, units, logScale, description.baseRow);
  for (const TickDivision& division : description.divisions) painter.Division(division);
}

}  // namespace slide_rule
