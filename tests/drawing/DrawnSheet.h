#pragma once
// One DrawSlideRule call recorded on the recording canvas and read back as
// lines, rectangles and texts, each with the pen or font settings and the line
// role in force when it was drawn.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/trace/RecordingCanvas.h"

namespace slide_rule::testing {

struct DrawnLine {
  std::size_t op;  // index of the LineTo in the recording
  int x1, y1, x2, y2;
  TColor color;
  int width;
  TPenStyle style;
  TLineRole role;
};

struct DrawnRectangle {
  std::size_t op;
  int x1, y1, x2, y2;
  TLineRole role;
};

struct DrawnText {
  std::size_t op;
  int x, y;
  std::string text;
  TColor color;
  int height;
};

struct DrawnSheet {
  std::vector<CanvasOp> ops;
  std::vector<DrawnLine> lines;
  std::vector<DrawnRectangle> rectangles;
  std::vector<DrawnText> texts;

  // Lines from row y1 to row y2 in one pen colour and width, in drawing order.
  std::vector<DrawnLine> LinesBetween(int y1, int y2, TColor color, int width) const;
  // Vertical lines from y1 to y2 split into runs, a new run starting wherever
  // the column does not move right; the columns of each run.
  std::vector<std::vector<int>> TickRuns(int y1, int y2, TColor color, int width) const;
  // Texts with their top on row y in one colour, in drawing order.
  std::vector<DrawnText> TextsOnRow(int y, TColor color) const;
  std::vector<std::string> TextStringsOnRow(int y, TColor color) const;
  // The one text with this content and colour; fails the test if there is not exactly one.
  DrawnText OnlyText(const std::string& text, TColor color) const;
  // The base columns of the fan lines from apex (x, apexY) down or up to row baseY.
  std::vector<int> FanBase(int x, int apexY, int baseY) const;
};

// Replays a recording from the settings of a fresh canvas.
DrawnSheet ReadRecording(const std::vector<CanvasOp>& ops);

DrawnSheet DrawSheet(int width, bool markWindowOnSlide = false, int pixelsPerInch = 96);

// The whole recording as trace lines.
std::vector<std::string> TraceLines(const std::vector<CanvasOp>& ops);

}  // namespace slide_rule::testing
