#pragma once
// The canvas that the sheet drawing paints on: exactly the operations the
// drawing uses. Concrete canvases (the raster engine, the printer page, the
// recording canvas of the tests) add whatever their owners need besides.

#include <cstdint>
#include <string>

namespace slide_rule {

// A colour laid out as $00BBGGRR, like the colour values the artwork was designed with.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>(r & 0xFF) | (static_cast<TColor>(g & 0xFF) << 8) | (static_cast<TColor>(b & 0xFF) << 16);
}

enum class TPenStyle { psSolid, psDot };

// What a line is for: printed artwork, an outline the sheet is cut along, or
// a line it is folded on. The drawing says so where it draws the line; the
// pen only shows it, and a canvas that makes pixels alone has no use for it.
enum class TLineRole { lrArtwork, lrCut, lrFold };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(TColor color) = 0;
  // Device pixels, never scaled: 1, 2 or 3 in the sheet.
  virtual void SetPenWidth(int width) = 0;
  // Gaps of a dotted line are painted in the brush colour.
  virtual void SetPenStyle(TPenStyle style) = 0;
  // Holds for the lines and rectangle outlines drawn after it; changes no pixel.
  virtual void SetLineRole(TLineRole role) = 0;

  // Height of the whole text cell (ascent plus descent) in pixels; 0 draws no glyphs.
  virtual void SetFontHeight(int height) = 0;
  virtual void SetFontColor(TColor color) = 0;
  // The vertical resolution that the font assumes; printed in the edition line.
  virtual int FontPixelsPerInch() const = 0;

  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point to (x, y), leaving out the end pixel; (x, y)
  // becomes the current point.
  virtual void LineTo(int x, int y) = 0;
  // Outline with the pen, inside filled with the brush; with a 1-pixel pen the
  // right and bottom edges lie on x2 - 1 and y2 - 1.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;

  // (x, y) is the top-left corner of the text cell, which is first painted in
  // the brush colour. Texts are UTF-8.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
};

}  // namespace slide_rule
