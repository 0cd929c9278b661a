/*
 * Turns canvas calls into a list of operations and formats an operation as one line of text.
 * Setters and moves update the state kept in the object and then append through Record, so the
 * list keeps call order and a repeated setting is recorded again. Text measuring reads the font
 * height in force, so the height has to be set before text is placed or measured.
 */
#include "tools/trace/RecordingCanvas.h"

#include <cstddef>
#include <cstdio>
#include <utility>

#include "drawing/SheetArithmetic.h"
#include "fonts/Typeface.h"

namespace slide_rule {

// Callers pass just the arguments their kind uses; the array's remaining elements are zero, which
// keeps the comparison of two operations well defined.
void RecordingCanvas::Record(CanvasOpKind kind, std::array<long long, 4> args, std::string text) {
  ops_.push_back(CanvasOp{kind, args, std::move(text)});
}

void RecordingCanvas::SetPenColor(TColor color) {
  penColor_ = color;
  Record(CanvasOpKind::PenColor, {color});
}

void RecordingCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  Record(CanvasOpKind::PenWidth, {width});
}

void RecordingCanvas::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Record(CanvasOpKind::PenStyle, {style == TPenStyle::psDot ? 1 : 0});
}

void RecordingCanvas::SetLineRole(TLineRole role) {
  lineRole_ = role;
  Record(CanvasOpKind::LineRole, {static_cast<long long>(role)});
}

void RecordingCanvas::SetFontHeight(int height) {
  fontHeight_ = height;
  Record(CanvasOpKind::FontHeight, {height});
}

void RecordingCanvas::SetFontColor(TColor color) {
  fontColor_ = color;
  Record(CanvasOpKind::FontColor, {color});
}

void RecordingCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
  Record(CanvasOpKind::MoveTo, {x, y});
}

void RecordingCanvas::LineTo(int x, int y) {
  current_ = {x, y};
  Record(CanvasOpKind::LineTo, {x, y});
}

// Leaves the current point where it was.
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) { Record(CanvasOpKind::Rectangle, {x1, y1, x2, y2}); }

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  // The sum is formed in 64 bits so that a large x cannot overflow int before it is narrowed.
  current_ = {ClampToInt(std::int64_t{x} + TextWidth(text)), y};
  Record(CanvasOpKind::TextOut, {x, y}, text);
}

int RecordingCanvas::TextWidth(const std::string& text) {
  // Multiplies before halving: three code points at height 15 give 45 / 2 = 22, where halving
  // first would give 21. Until a height is set it is 0, and so is the width.
  return ClampToInt(std::int64_t{CodePointCount(text)} * fontHeight_ / 2);
}

int CodePointCount(const std::string& utf8) { return static_cast<int>(DecodeUtf8(utf8).size()); }

TLineRole LineRoleOf(long long argument) {
  for (const TLineRole role : {TLineRole::lrCut, TLineRole::lrFold}) {
    if (argument == static_cast<long long>(role)) return role;
  }
  // A number that matches neither role above counts as artwork.
  return TLineRole::lrArtwork;
}

namespace {

const char* RoleName(long long argument) {
  switch (LineRoleOf(argument)) {
    case TLineRole::lrCut: return "cut";
    case TLineRole::lrFold: return "fold";
    case TLineRole::lrArtwork: break;
  }
  return "artwork";
}

std::string Color(long long value) {
  // Six digits are a minimum, so 255 becomes $0000FF; the longest value takes 16 digits, which
  // fits with the sign and terminator.
  char hex[24];
  std::snprintf(hex, sizeof hex, "$%06llX", value);
  return hex;
}

std::string Numbers(const CanvasOp& op, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += ' ';
    out += std::to_string(op.args[i]);
  }
  return out;
}

}  // namespace

std::string FormatCanvasOp(const CanvasOp& op) {
  switch (op.kind) {
    case CanvasOpKind::PenColor: return "PenColor " + Color(op.args[0]);
    case CanvasOpKind::PenWidth: return "PenWidth" + Numbers(op, 1);
    case CanvasOpKind::PenStyle: return op.args[0] == 0 ? "PenStyle solid" : "PenStyle dot";
    case CanvasOpKind::LineRole: return std::string("LineRole ") + RoleName(op.args[0]);
    case CanvasOpKind::FontHeight: return "FontHeight" + Numbers(op, 1);
    case CanvasOpKind::FontColor: return "FontColor " + Color(op.args[0]);
    case CanvasOpKind::MoveTo: return "MoveTo" + Numbers(op, 2);
    case CanvasOpKind::LineTo: return "LineTo" + Numbers(op, 2);
    case CanvasOpKind::Rectangle: return "Rectangle" + Numbers(op, 4);
    case CanvasOpKind::TextOut: return "TextOut" + Numbers(op, 2) + ' ' + op.text;
  }
  return {};
}

}  // namespace slide_rule
