#include "raster/BitmapCanvas.h"

#include <array>

#include "fonts/Typeface.h"
#include "raster/Bitmap.h"

namespace slide_rule {
namespace {

class BitmapSurface final : public Surface {
 public:
  BitmapSurface(TBitmap& bitmap, int firstRow) : bitmap_(bitmap), firstRow_(firstRow) {}

  int Width() const override { return bitmap_.Width(); }
  // The extent in the drawing's rows, which the canvas culls against.
  int Height() const override { return firstRow_ + bitmap_.Height(); }

  void FillBox(const PixelBox& box, TColor color) override { Fill(box, InkOf(color)); }

  void DrawText(const TextRun& run) override {
    const std::uint32_t ink = InkOf(run.color);
    const std::int64_t baseline = run.top + run.baseline;
    std::int64_t penX = run.x;
    for (const Glyph* glyph : run.glyphs) {
      bitmap_.FillGlyph(*glyph, penX, baseline - firstRow_, ink);
      penX += glyph->advance;
    }
  }

 private:
  // The bitmap clips the box to itself.
  void Fill(const PixelBox& box, std::uint32_t ink) {
    bitmap_.FillBox(PixelBox{box.left, box.top - firstRow_, box.right, box.bottom - firstRow_}, ink);
  }

  // The inks of the last two colours: a drawing changes colour seldom, text
  // alternates between the cell's brush and the letters, and the 4-bit
  // format's nearest-colour search is not free.
  std::uint32_t InkOf(TColor color) {
    if (bitmap_.PixelFormat() != inkFormat_) {
      inks_ = {};
      inkFormat_ = bitmap_.PixelFormat();
    }
    for (const CachedInk& cached : inks_)
      if (cached.valid && cached.color == color) return cached.ink;
    inks_[1] = inks_[0];
    inks_[0] = {true, color, bitmap_.InkOf(color)};
    return inks_[0].ink;
  }

  struct CachedInk {
    bool valid = false;
    TColor color = 0;
    std::uint32_t ink = 0;
  };

  TBitmap& bitmap_;
  int firstRow_;
  TPixelFormat inkFormat_ = TPixelFormat::pfDevice;
  std::array<CachedInk, 2> inks_{};
};

}  // namespace

BitmapCanvas::BitmapCanvas(TBitmap& bitmap, int pixelsPerInch, Typeface& face)
    : BitmapCanvas(bitmap, 0, pixelsPerInch, face) {}

BitmapCanvas::BitmapCanvas(TBitmap& bitmap, int firstRow, int pixelsPerInch, Typeface& face)
    : PixelCanvas(std::make_unique<BitmapSurface>(bitmap, firstRow), pixelsPerInch, face) {}

}  // namespace slide_rule
