#include "raster/RasterCanvas.h"

#include <algorithm>
#include <limits>

#include "raster/Bitmap.h"
#include "raster/ScreenResolution.h"
#include "fonts/Typeface.h"

namespace slide_rule {
namespace {

constexpr int kDash = 3;  // pixels on, then pixels off, of a dotted pen

// GCC's 128-bit integer (outside ISO C++, hence __extension__), for the one
// product of the line stepping that can exceed 64 bits.
__extension__ typedef __int128 Int128;

int Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

// A fresh canvas's font is 8 point at the screen's resolution, as a cell height.
RasterCanvas::RasterCanvas(TBitmap& bitmap)
    : bitmap_(bitmap), fontHeight_((8 * ScreenPixelsPerInch() + 36) / 72) {}

int RasterCanvas::FontPixelsPerInch() const { return ScreenPixelsPerInch(); }

void RasterCanvas::Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                        std::uint32_t ink) {
  // Clamping to just outside the bitmap keeps the box's clipped part unchanged.
  auto clampX = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, bitmap_.Width() + 1)); };
  auto clampY = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, bitmap_.Height() + 1)); };
  bitmap_.FillBox(clampX(left), clampY(top), clampX(right), clampY(bottom), ink);
}

void RasterCanvas::FillRect(int x1, int y1, int x2, int y2) { Fill(x1, y1, x2, y2, bitmap_.InkOf(brushColor_)); }

void RasterCanvas::Stamp(std::int64_t x, std::int64_t y, std::uint32_t ink) {
  const int width = std::max(penWidth_, 1);
  const std::int64_t before = width / 2;
  Fill(x - before, y - before, x - before + width, y - before + width, ink);
}

void RasterCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void RasterCanvas::LineTo(int x, int y) {
  DrawSegment(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

// The pixels of the one-pixel line are, for step i = 0 .. n - 1 along the
// major axis (n = its length, so the end pixel is left out), the major
// coordinate a0 + i and the minor coordinate b0 + round(i * dminor / n),
// halves rounded away from the start. Only the steps whose stamp can reach the
// bitmap are visited, so far-away coordinates cost nothing.
void RasterCanvas::DrawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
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
  const std::int64_t before = width / 2;  // stamp pixels left of / above the line's pixel
  const std::int64_t after = width - 1 - before;
  const std::int64_t majorSize = xMajor ? bitmap_.Width() : bitmap_.Height();
  const std::int64_t minorSize = xMajor ? bitmap_.Height() : bitmap_.Width();
  // Steps whose major coordinate a lies in [-after, majorSize - 1 + before].
  std::int64_t first = stepA > 0 ? -after - a0 : a0 - (majorSize - 1 + before);
  std::int64_t last = stepA > 0 ? majorSize - 1 + before - a0 : a0 + after;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, n - 1);
  if (first > last) return;

  const std::uint32_t penInk = bitmap_.InkOf(penColor_);
  const std::uint32_t gapInk = bitmap_.InkOf(brushColor_);
  const bool dotted = penStyle_ == TPenStyle::psDot && width == 1;

  if (rise == 0 && !dotted) {
    const std::int64_t aFrom = a0 + stepA * first;
    const std::int64_t aTo = a0 + stepA * last;
    const std::int64_t lo = std::min(aFrom, aTo) - before;
    const std::int64_t hi = std::max(aFrom, aTo) + after + 1;
    if (xMajor) Fill(lo, b0 - before, hi, b0 + after + 1, penInk);
    else Fill(b0 - before, lo, b0 + after + 1, hi, penInk);
    return;
  }

  // Minor offset q and remainder r of (2 i rise + n) / (2 n) at the first step;
  // the product needs more than 64 bits for coordinates far apart.
  const Int128 numerator = Int128{2} * first * rise + n;
  std::int64_t q = static_cast<std::int64_t>(numerator / (2 * Int128{n}));
  std::int64_t r = static_cast<std::int64_t>(numerator % (2 * Int128{n}));
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = a0 + stepA * i;
    const std::int64_t b = b0 + stepB * q;
    if (b >= -after && b <= minorSize - 1 + before) {
      const std::uint32_t ink = dotted && (i / kDash) % 2 ? gapInk : penInk;
      Stamp(xMajor ? a : b, xMajor ? b : a, ink);
    }
    r += 2 * rise;
    if (r >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
  }
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  Fill(left, top, right, bottom, bitmap_.InkOf(brushColor_));
  DrawSegment(left, top, right - 1, top);
  DrawSegment(right - 1, top, right - 1, bottom - 1);
  DrawSegment(right - 1, bottom - 1, left, bottom - 1);
  DrawSegment(left, bottom - 1, left, top);
  // The path of a 1 x 1 rectangle has no length; its one pixel is still outline.
  if (right - left == 1 && bottom - top == 1) Stamp(left, top, bitmap_.InkOf(penColor_));
}

int RasterCanvas::TextWidth(const std::string& text) {
  if (fontHeight_ <= 0) return 0;
  Typeface& face = Typeface::Sheet();
  std::int64_t width = 0;
  for (char32_t c : DecodeUtf8(text)) width += face.GlyphOf(fontHeight_, c).advance;
  return Saturate(width);
}

void RasterCanvas::TextOut(int x, int y, const std::string& text) {
  const int width = TextWidth(text);
  if (fontHeight_ > 0) {
    Fill(x, y, static_cast<std::int64_t>(x) + width, static_cast<std::int64_t>(y) + fontHeight_,
         bitmap_.InkOf(brushColor_));
    Typeface& face = Typeface::Sheet();
    const std::uint32_t ink = bitmap_.InkOf(fontColor_);
    const std::int64_t baseline = static_cast<std::int64_t>(y) + face.Baseline(fontHeight_);
    std::int64_t penX = x;
    for (char32_t c : DecodeUtf8(text)) {
      const Glyph& glyph = face.GlyphOf(fontHeight_, c);
      for (const GlyphRun& run : glyph.runs) {
        Fill(penX + run.left, baseline + run.y, penX + run.right, baseline + run.y + 1, ink);
      }
      penX += glyph.advance;
    }
  }
  penX_ = Saturate(static_cast<std::int64_t>(x) + width);
  penY_ = y;
}

}  // namespace slide_rule
