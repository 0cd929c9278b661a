#include "page/PrinterCanvas.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fonts/SheetQFont.h"
#include "fonts/Typeface.h"
#include "raster/BoxUnion.h"

namespace slide_rule {
namespace {

constexpr double kInset = 0.25;
constexpr int kHalves = 2;  // 1 / (2 kInset): a box's inset sides are whole halves apart

QColor ToQColor(TColor color, Inks inks) {
  if (inks == Inks::kBlackOnly && color != clWhite) return QColor(0, 0, 0);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace

class PrinterPage final : public Surface {
 public:
  // The device's size is taken once: a PDF writer works it out from its page
  // layout at every call, and every box asks for it.
  PrinterPage(QPainter& painter, Inks inks)
      : painter_(painter), inks_(inks), width_(painter.device()->width()), height_(painter.device()->height()) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // Whole device pixels, each side moved a fraction of a pixel inwards: a
  // raster engine that paints every pixel a box touches (ghostscript's
  // rule) would otherwise paint the neighbours of an edge that the page's
  // scaling puts a hair outside its pixel, and poppler without
  // anti-aliasing paints the next pixel too when an edge lands on a pixel
  // line or a little past it.
  void FillBox(const PixelBox& box, TColor color) override {
    const std::optional<PixelRect> kept = ClipBox(box, Width(), Height());
    if (kept) Gather({kept->left, kept->top, kept->right, kept->bottom}, color);
  }

  // Paints the gathered boxes, one fill of many rectangles per colour: a
  // fill call each would repeat the colour and the painter's state for
  // every box, most of the PDF. The colours go in the order they were first
  // gathered, which Gather keeps true to the drawing's order. The painter's
  // state is kept once around them all, not around each batch, which a PDF
  // writer would write out again for every batch.
  void Flush() {
    if (gathered_ == 0) return;
    painter_.save();
    painter_.setPen(Qt::NoPen);
    const QTransform page = painter_.transform();
    for (Batch& batch : batches_) {
      if (batch.boxes.empty()) continue;
      Paint(batch, page);
      batch.boxes.clear();
    }
    painter_.restore();
    gathered_ = 0;
  }

  // Each letter where the bitmaps put it (the face's whole-pixel advances,
  // not Qt's own spacing), so that the text fills the cell it was measured
  // for; the run's glyphs go out together, which a PDF keeps as one piece of
  // text. The cell clips them, as a renderer's outline of a letter may reach
  // a hair beyond the face's box. Boxes gathered before it go first, as the
  // cell covers them.
  void DrawText(const TextRun& run) override {
    Flush();
    const QRawFont& font = RawFontOf(run.face, run.height);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::int64_t penX = 0;
    const std::u32string characters = DecodeUtf8(run.text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const QString letter = QString::fromUcs4(&characters[i], 1);
      quint32 glyph = 0;
      int count = 1;
      font.glyphIndexesForChars(letter.constData(), static_cast<int>(letter.size()), &glyph, &count);
      glyphs.push_back(glyph);
      positions.push_back(QPointF(static_cast<double>(penX), 0));
      penX += run.glyphs[i]->advance;
    }
    QGlyphRun letters;
    letters.setRawFont(font);
    letters.setGlyphIndexes(glyphs);
    letters.setPositions(positions);
    painter_.save();
    painter_.setClipRect(Inside(run.x, run.top, run.x + run.width, run.top + run.height));
    painter_.setPen(ToQColor(run.color, inks_));
    painter_.drawGlyphRun(QPointF(static_cast<double>(run.x), static_cast<double>(run.top + run.baseline)), letters);
    painter_.restore();
  }

 private:
  struct Batch {
    TColor color;
    std::vector<PixelBox> boxes;
  };

  // The batch's boxes as one fill, counted in half pixels from the batch's
  // own corner moved in by the inset: the inset edges are whole numbers,
  // which the PDF writes in a third of the bytes of fractions, and short
  // ones, as a batch mostly lies close together (a slanted line's runs) far
  // from the page's corner.
  // Boxes of one colour may go in any order, so the batch's pixels go as
  // the fewest of its own boxes and their union's.
  void Paint(const Batch& batch, const QTransform& page) {
    std::vector<PixelBox> joined;
    if (batch.boxes.size() > 1) joined = UnionOfBoxes(batch.boxes);  // one box is its own union
    const std::vector<PixelBox>& boxes = !joined.empty() && joined.size() < batch.boxes.size() ? joined : batch.boxes;
    std::int64_t left = boxes.front().left;
    std::int64_t top = boxes.front().top;
    for (const PixelBox& box : boxes) {
      left = std::min(left, box.left);
      top = std::min(top, box.top);
    }
    // Whole numbers, handed over as Qt's PDF writer takes them: rectangles
    // of integers it would pass on 256 at a time, a fill each.
    std::vector<QRectF> rects;
    rects.reserve(boxes.size());
    for (const PixelBox& box : boxes) {
      rects.emplace_back(static_cast<double>((box.left - left) * kHalves),
                         static_cast<double>((box.top - top) * kHalves),
                         static_cast<double>((box.right - box.left) * kHalves - 1),
                         static_cast<double>((box.bottom - box.top) * kHalves - 1));
    }
    painter_.setTransform(
        QTransform::fromScale(1.0 / kHalves, 1.0 / kHalves) *
        QTransform::fromTranslate(static_cast<double>(left) + kInset, static_cast<double>(top) + kInset) * page);
    painter_.setBrush(ToQColor(batch.color, inks_));
    painter_.drawRects(rects.data(), static_cast<int>(rects.size()));
  }

  static QRectF Inside(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return QRectF(static_cast<double>(left) + kInset, static_cast<double>(top) + kInset,
                  static_cast<double>(right - left) - 2 * kInset, static_cast<double>(bottom - top) - 2 * kInset);
  }

  // The face at a cell height, sized for the device, made again only when
  // the height changes.
  const QRawFont& RawFontOf(const Typeface& face, int height) {
    if (!font_ || fontHeight_ != height) {
      font_ = QRawFont::fromFont(QFont(SheetQFont(face, height, painter_.device()->logicalDpiY()), painter_.device()));
      fontHeight_ = height;
    }
    return *font_;
  }

  QPainter& painter_;
  Inks inks_;
  int width_;
  int height_;
  std::optional<QRawFont> font_;
  int fontHeight_ = 0;

  static bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }

  // A box joins its colour's batch, which is painted after the batches
  // before it and before those after it: over a gathered box of a colour
  // whose batch comes later it would end up underneath, so what is gathered
  // goes first. Over a box of an earlier batch it may join (a dotted line's
  // dashes over the brush beneath them). The gathering is bounded, as each
  // box is checked against those gathered.
  void Gather(const PixelBox& box, TColor color) {
    constexpr int kMostGathered = 512;
    auto same = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.color == color; });
    if (same == batches_.end()) {
      same = batches_.insert(same, Batch{color, {}});
    } else if (std::any_of(same + 1, batches_.end(), [&](const Batch& later) {
                 return std::any_of(later.boxes.begin(), later.boxes.end(),
                                    [&](const PixelBox& other) { return Overlap(box, other); });
               })) {
      Flush();
    }
    same->boxes.push_back(box);
    if (++gathered_ >= kMostGathered) Flush();
  }

  std::vector<Batch> batches_;
  int gathered_ = 0;
};

PrinterCanvas::PrinterCanvas(QPainter& painter, int pixelsPerInch, Typeface& face, Inks inks)
    : PrinterCanvas(painter, new PrinterPage(painter, inks), pixelsPerInch, face) {}

PrinterCanvas::PrinterCanvas(QPainter& painter, PrinterPage* page, int pixelsPerInch, Typeface& face)
    : PixelCanvas(std::unique_ptr<Surface>(page), pixelsPerInch, face), painter_(painter), page_(*page) {}

PrinterCanvas::~PrinterCanvas() {
  if (painter_.isActive()) Flush();
}

void PrinterCanvas::Flush() { page_.Flush(); }

}  // namespace slide_rule
