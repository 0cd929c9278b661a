#pragma once
// A canvas that draws nothing and records every operation that changes the
// canvas, in call order. Text is measured by a fixed rule so that recordings
// do not depend on any font: TextWidth(s) = code points of s * font height div 2.

#include <array>
#include <string>
#include <vector>

#include "drawing/Canvas.h"
#include "units/Units.h"

namespace slide_rule {

enum class CanvasOpKind {
  PenColor,
  PenWidth,
  PenStyle,
  LineRole,
  FontHeight,
  FontColor,
  MoveTo,
  LineTo,
  Rectangle,
  TextOut
};

struct CanvasOp {
  CanvasOpKind kind;
  // By kind: the colour, the width, the style (0 solid, 1 dotted), the role
  // (0 artwork, 1 cut, 2 fold) or the height in args[0]; a point in args[0..1]; a rectangle's corners in args[0..3].
  std::array<long long, 4> args{};
  std::string text;  // TextOut only

  bool operator==(const CanvasOp&) const = default;
};

struct CanvasPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int pixelsPerInch = kStandardPixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenStyle(TPenStyle style) override;
  void SetLineRole(TLineRole role) override;
  void SetFontHeight(int height) override;
  void SetFontColor(TColor color) override;
  int FontPixelsPerInch() const override { return pixelsPerInch_; }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  // Leaves the current point at the top-right corner of the text cell.
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  void ClearOps() { ops_.clear(); }

  // The settings in force now.
  TColor PenColor() const { return penColor_; }
  int PenWidth() const { return penWidth_; }
  TPenStyle PenStyle() const { return penStyle_; }
  TLineRole LineRole() const { return lineRole_; }
  TColor FontColor() const { return fontColor_; }
  int FontHeight() const { return fontHeight_; }
  CanvasPoint CurrentPoint() const { return current_; }

 private:
  void Record(CanvasOpKind kind, std::array<long long, 4> args, std::string text = {});

  int pixelsPerInch_;
  // A fresh canvas: black 1-pixel solid pen drawing artwork, black font.
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TLineRole lineRole_ = TLineRole::lrArtwork;
  TColor fontColor_ = clBlack;
  int fontHeight_ = 0;
  CanvasPoint current_;
  std::vector<CanvasOp> ops_;
};

// Code points of a UTF-8 text.
int CodePointCount(const std::string& utf8);

// The role that a LineRole operation's args[0] holds.
TLineRole LineRoleOf(long long argument);

// One line of the sheet trace, e.g. "PenColor $0000FF", "LineRole cut" or "TextOut 61 151 燃費".
std::string FormatCanvasOp(const CanvasOp& op);

}  // namespace slide_rule
