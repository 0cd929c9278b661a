#pragma once
// Drawing steps that several sections of the sheet share.

#include <initializer_list>
#include <string>

#include "drawing/Canvas.h"
#include "drawing/LogScale.h"
#include "drawing/ScaleDivisions.h"
#include "drawing/SheetArithmetic.h"

namespace slide_rule {

struct SheetPoint {
  int x;
  int y;
};

// MoveTo the first point, then LineTo each of the others; points in sheet units.
void DrawPolyline(Canvas& canvas, const SheetUnits& units, std::initializer_list<SheetPoint> points);

// MoveTo(x, fromY), LineTo(x, toY), all in pixels.
void DrawVerticalLine(Canvas& canvas, int x, int fromY, int toY);

// The centring rule of every label: the text starts TextWidth div 2 pixels
// left of column x.
int CentredLeft(Canvas& canvas, int x, const std::string& text);
void TextOutCentred(Canvas& canvas, int x, int y, const std::string& text);

// One run of ticks without labels: a vertical line from row fromY to row toY
// (pixels) at every value of the run on the scale.
void DrawTickRun(Canvas& canvas, const LogScale& scale, const TickRun& run, int fromY, int toY);

}  // namespace slide_rule
