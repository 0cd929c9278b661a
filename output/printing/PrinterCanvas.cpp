#include "output/printing/PrinterCanvas.h"

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <optional>

#include "fonts/SheetQFont.h"
#include "fonts/Typeface.h"

namespace slide_rule {
namespace {

constexpr double kInset = 0.25;

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

class PrinterPage final : public Surface {
 public:
  // The device's size is taken once: a PDF writer works it out from its page
  // layout at every call, and every box asks for it.
  explicit PrinterPage(QPainter& painter)
      : painter_(painter), width_(painter.device()->width()), height_(painter.device()->height()) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // Whole device pixels, each side moved a fraction of a pixel inwards: a
  // raster engine that paints every pixel a box touches (ghostscript's
  // rule) would otherwise paint the neighbours of an edge that the page's
  // scaling puts a hair outside its pixel, while one that paints the pixels
  // whose centre is inside (poppler's) sees no difference.
  void FillBox(const PixelBox& box, TColor color) override {
    auto clampX = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, Width())); };
    auto clampY = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, Height())); };
    const int left = clampX(box.left);
    const int top = clampY(box.top);
    const int right = clampX(box.right);
    const int bottom = clampY(box.bottom);
    if (right <= left || bottom <= top) return;
    painter_.fillRect(Inside(left, top, right, bottom), ToQColor(color));
  }

  // Each letter where the bitmaps put it (the face's whole-pixel advances,
  // not Qt's own spacing), so that the text fills the cell it was measured
  // for; letters drawn as text stay text in a PDF. The cell clips them, as
  // a renderer's outline of a letter may reach a hair beyond the face's box.
  void DrawText(const TextRun& run) override {
    painter_.save();
    painter_.setClipRect(Inside(run.x, run.top, run.x + run.width, run.top + run.height));
    painter_.setFont(FontOf(run.height));
    painter_.setPen(ToQColor(run.color));
    painter_.setBrush(Qt::NoBrush);
    const double baseline = static_cast<double>(run.top + run.baseline);
    std::int64_t penX = run.x;
    for (char32_t c : DecodeUtf8(run.text)) {
      painter_.drawText(QPointF(static_cast<double>(penX), baseline), QString::fromUcs4(&c, 1));
      penX += run.face.GlyphOf(run.height, c).advance;
    }
    painter_.restore();
  }

 private:
  static QRectF Inside(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return QRectF(static_cast<double>(left) + kInset, static_cast<double>(top) + kInset,
                  static_cast<double>(right - left) - 2 * kInset, static_cast<double>(bottom - top) - 2 * kInset);
  }

  // The face at a cell height, made again only when the height changes.
  const QFont& FontOf(int height) {
    if (!font_ || fontHeight_ != height) {
      font_ = SheetQFont(height, painter_.device()->logicalDpiY());
      fontHeight_ = height;
    }
    return *font_;
  }

  QPainter& painter_;
  int width_;
  int height_;
  std::optional<QFont> font_;
  int fontHeight_ = 0;
};

}  // namespace

PrinterCanvas::PrinterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face)
    : PixelCanvas(std::make_unique<PrinterPage>(painter), pixelsPerInch, face) {}

}  // namespace slide_rule
