#pragma once
// The rule assembled: the front of the folded sleeve (the body between its top
// edge and the middle fold line) with the slide inside it, seen through the
// window. A slide position is how far, in sheet units, the slide is drawn out
// to the right of flush (ends flush, the left indices of all three scales
// together); negative to the left. Positions are kept in sheet units so that
// a setting survives a change of width; pixels follow from them.

#include <string>
#include <vector>

#include "drawing/LogScale.h"
#include "drawing/RuleScales.h"
#include "drawing/SheetArithmetic.h"
#include "drawing/SheetGeometry.h"

namespace slide_rule {

// The slide may be drawn out until its left index meets the body's right
// index, or its right index the body's left: one decade either way. It then
// still lies 1700 sheet units deep in the sleeve; any further and no index of
// it would stand against the body scale.
inline constexpr int kSlideTravel = kDecade;
Extended ClampSlidePosition(Extended position);

// The position one tick of the body scale to the right (+1) or left (-1): the
// slide's left index moves to the next tick of the body scale, read decade
// by decade beyond its ends; within the travel.
Extended StepByBodyTick(Extended position, int direction);

// A value of one scale as a person reads it.
struct ScaleReading {
  bool onScale = false;
  Extended value = 0;
  // The finest a person reads there: a tenth of the interval between the
  // ticks, but no finer than a pixel, as a step of 1, 2 or 5 times a power of ten.
  // On a column where a tick is drawn the value is the tick's, and the step
  // the coarsest such one that shows it whole.
  Extended resolution = 0;
};

struct RuleReading {
  ScaleReading body;
  ScaleReading economy;
  ScaleReading distance;
};

// The assembled rule on the sheet drawn Width pixels wide.
class AssembledRule {
 public:
  explicit AssembledRule(int width);
  AssembledRule(const AssembledRule&) = delete;
  AssembledRule& operator=(const AssembledRule&) = delete;

  const SheetUnits& Units() const { return units_; }

  // The rows of the sheet that make the front: [FrontTop, FrontBottom), from
  // the body's top edge down to the middle fold line, both lines included.
  int FrontTop() const { return units_.ToPx(kBodyTopEdge); }
  int FrontBottom() const { return units_.ToPx(kMiddleFold) + 1; }
  // How many rows lower the slide lies on the sheet than where the window shows it.
  int SlideDrop() const { return units_.ToPx(kSlideBelowBody); }
  // The window's corners in pixels, as the drawing places its rectangle.
  int WindowLeft() const { return units_.ToPx(kWindow.left); }
  int WindowTop() const { return units_.ToPx(kWindow.top); }
  int WindowRight() const { return units_.ToPx(kWindow.right); }
  int WindowBottom() const { return units_.ToPx(kWindow.bottom); }

  // The slide's shift in pixels at a position, and the position of a shift.
  int SlideShift(Extended position) const;
  Extended PositionOfShift(int pixels) const;

  // The pixel column of a value of a scale, the slide at a position.
  int Column(RuleScale scale, Extended value, Extended position) const;
  // The value of a scale under a pixel column of the sheet, the slide at a
  // position. The slide's scales are read only where the window shows them.
  ScaleReading Read(RuleScale scale, int column, Extended position) const;
  RuleReading ReadAt(int column, Extended position) const;

 private:
  const LogScale& ScaleOf(RuleScale scale) const;

  SheetUnits units_;
  std::vector<LogScale> scales_;  // in the order of RuleScale
};

// The largest width whose front fits an area this many pixels high (at most `width`).
int FrontWidthToFit(int width, int height);

// A value rounded to its resolution, with as many decimals as that needs.
std::string FormatReading(Extended value, Extended resolution);
// Minutes as hours and minutes (2:15), to the resolution, never finer than a minute.
std::string FormatHours(Extended minutes, Extended resolution);
// The step FormatHours shows a time to: the resolution, rounded up to whole minutes.
Extended MinuteStep(Extended resolution);
// The read-out in four lines: the body scale, its fuel/minutes and hour rows,
// and the slide's economy and distance scales (rows A and B); "—" where
// nothing is read.
std::vector<std::string> ReadoutLines(const RuleReading& reading);
// The same on one line.
std::string ReadoutLine(const RuleReading& reading);

}  // namespace slide_rule
