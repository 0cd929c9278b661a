#include "raster/PixelCanvas.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "drawing/SheetArithmetic.h"
#include "fonts/Typeface.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

constexpr int kDash = 3;  // pixels on, then pixels off, of a dotted pen
constexpr int kFreshFontPoints = 8;

// Products of coordinates far apart need more than 64 bits; GCC's 128-bit
// integer is an extension, marked as such.
__extension__ typedef __int128 Wide;

}  // namespace

PixelCanvas::PixelCanvas(std::unique_ptr<Surface> surface, int pixelsPerInch, Typeface& face)
    : surface_(std::move(surface)),
      pixelsPerInch_(pixelsPerInch),
      face_(face),
      fontHeight_(MulDiv(kFreshFontPoints, pixelsPerInch, kPointsPerInch)) {}

void PixelCanvas::FillRect(int x1, int y1, int x2, int y2) { surface_->FillBox({x1, y1, x2, y2}, brushColor_); }

void PixelCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void PixelCanvas::LineTo(int x, int y) {
  DrawSegment(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

// The pixels of the one-pixel line are, for step i = 0 .. n - 1 along the
// major axis (n = its length, so the end pixel is left out), the major
// coordinate a0 + i and the minor coordinate b0 + round(i * dminor / n),
// halves rounded away from the start. Consecutive steps on the same minor
// coordinate in the same colour form a run, whose pen squares make one box.
// Only the steps whose square can reach the surface are visited.
void PixelCanvas::DrawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t a0 = xMajor ? x0 : y0;
  const std::int64_t b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy;
  const std::int64_t db = xMajor ? dy : dx;
  const std::int64_t n = da < 0 ? -da : da;
  if (n == 0) return;
  const std::int64_t stepA = da < 0 ? -1 : 1;
  const std::int64_t stepB = db < 0 ? -1 : 1;
  const std::int64_t rise = db < 0 ? -db : db;

  const int width = std::max(penWidth_, 1);
  const std::int64_t before = width / 2;  // square pixels left of / above the line's pixel
  const std::int64_t after = width - 1 - before;
  const std::int64_t majorSize = xMajor ? surface_->Width() : surface_->Height();
  const std::int64_t minorSize = xMajor ? surface_->Height() : surface_->Width();
  // Steps whose major coordinate a lies in [-after, majorSize - 1 + before].
  std::int64_t first = stepA > 0 ? -after - a0 : a0 - (majorSize - 1 + before);
  std::int64_t last = stepA > 0 ? majorSize - 1 + before - a0 : a0 + after;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, n - 1);
  if (first > last) return;

  // The squares of steps from .. to, all on the minor coordinate b.
  auto fillRun = [&](std::int64_t from, std::int64_t to, std::int64_t b, TColor color) {
    if (b < -after || b > minorSize - 1 + before) return;
    const std::int64_t aFrom = a0 + stepA * from;
    const std::int64_t aTo = a0 + stepA * to;
    const std::int64_t lo = std::min(aFrom, aTo) - before;
    const std::int64_t hi = std::max(aFrom, aTo) + after + 1;
    const std::int64_t across = b - before;
    if (xMajor)
      surface_->FillBox({lo, across, hi, across + width}, color);
    else
      surface_->FillBox({across, lo, across + width, hi}, color);
  };
  const bool dotted = penStyle_ == TPenStyle::psDot && width == 1;
  if (rise == 0 && !dotted) {
    fillRun(first, last, b0, penColor_);
    return;
  }
  auto colorAt = [&](std::int64_t i) { return dotted && (i / kDash) % 2 ? brushColor_ : penColor_; };

  if (rise == 0) {
    // A straight dotted line: the brush under the whole line as one box, and
    // the pen's dashes over it, cut where the line is; half the boxes of a
    // box for each gap, which is most of a vector page's dotted lines.
    fillRun(first, last, b0, brushColor_);
    for (std::int64_t dash = first / kDash + first / kDash % 2; dash * kDash <= last; dash += 2) {
      fillRun(std::max(first, dash * kDash), std::min(last, dash * kDash + kDash - 1), b0, penColor_);
    }
    return;
  }

  // Minor offset q and remainder r of (2 i rise + n) / (2 n) at the first step;
  // the product needs more than 64 bits for coordinates far apart.
  const Wide numerator = static_cast<Wide>(2) * first * rise + n;
  std::int64_t q = static_cast<std::int64_t>(numerator / (2 * static_cast<Wide>(n)));
  std::int64_t r = static_cast<std::int64_t>(numerator % (2 * static_cast<Wide>(n)));
  std::int64_t runFrom = first;
  std::int64_t runB = b0 + stepB * q;
  TColor runColor = colorAt(first);
  for (std::int64_t i = first + 1; i <= last; ++i) {
    r += 2 * rise;
    if (r >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
    const std::int64_t b = b0 + stepB * q;
    const TColor color = colorAt(i);
    if (b != runB || color != runColor) {
      fillRun(runFrom, i - 1, runB, runColor);
      runFrom = i;
      runB = b;
      runColor = color;
    }
  }
  fillRun(runFrom, last, runB, runColor);
}

void PixelCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  surface_->FillBox({left, top, right, bottom}, brushColor_);
  DrawSegment(left, top, right - 1, top);
  DrawSegment(right - 1, top, right - 1, bottom - 1);
  DrawSegment(right - 1, bottom - 1, left, bottom - 1);
  DrawSegment(left, bottom - 1, left, top);
  // The path of a 1 x 1 rectangle has no length; its one pixel is still outline.
  if (right - left == 1 && bottom - top == 1) {
    const int width = std::max(penWidth_, 1);
    const std::int64_t from = left - width / 2;
    const std::int64_t fromTop = top - width / 2;
    surface_->FillBox({from, fromTop, from + width, fromTop + width}, penColor_);
  }
}

PixelBox PixelCanvas::RectangleInside(int x1, int y1, int x2, int y2, int penWidth) {
  const std::int64_t width = std::max(penWidth, 1);
  const std::int64_t before = width / 2;
  const std::int64_t after = width - 1 - before;
  // The outline runs through the first and the last pixel of each side.
  const std::int64_t left = std::min(x1, x2) + after + 1;
  const std::int64_t top = std::min(y1, y2) + after + 1;
  const std::int64_t right = std::max(x1, x2) - 1 - before;
  const std::int64_t bottom = std::max(y1, y2) - 1 - before;
  return {left, top, std::max(left, right), std::max(top, bottom)};
}

std::span<const Glyph* const> PixelCanvas::GlyphsOf(const std::string& text) {
  if (fontHeight_ != glyphsHeight_ || text != glyphsText_) {
    glyphs_.clear();
    for (char32_t c : DecodeUtf8(text)) glyphs_.push_back(&face_.GlyphOf(fontHeight_, c));
    glyphsText_ = text;
    glyphsHeight_ = fontHeight_;
  }
  return glyphs_;
}

int PixelCanvas::TextWidth(const std::string& text) {
  if (fontHeight_ <= 0) return 0;
  std::int64_t width = 0;
  for (const Glyph* glyph : GlyphsOf(text)) width += glyph->advance;
  return ClampToInt(width);
}

void PixelCanvas::TextOut(int x, int y, const std::string& text) {
  const int width = TextWidth(text);
  if (fontHeight_ > 0) {
    surface_->FillBox({x, y, static_cast<std::int64_t>(x) + width, static_cast<std::int64_t>(y) + fontHeight_},
                      brushColor_);
    surface_->DrawText(
        {x, y, width, fontHeight_, face_.Baseline(fontHeight_), text, GlyphsOf(text), fontColor_, face_});
  }
  penX_ = ClampToInt(static_cast<std::int64_t>(x) + width);
  penY_ = y;
}

}  // namespace slide_rule
