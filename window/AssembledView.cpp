/*
 * Shows the rule's front from the bitmap in sheet_, with marks and hairline painted over it and
 * the read-out below. Redraw settles the layout after a resize, a resolution change or a new
 * panel; mouse, keys and frame timer all move the slide through SetSlidePosition. Positions are
 * kept in sheet units and become physical columns when needed, while widget updates and the
 * read-out use logical pixels. The setters mark areas for repainting rather than paint, so a
 * moving line is marked at its old place before the state changes and at its new place afterwards.
 */
#include "window/AssembledView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "fonts/Typeface.h"
#include "page/DeviceImage.h"
#include "raster/SettingMarks.h"
#include "window/Application.h"
#include "window/WholePixels.h"

namespace slide_rule {

namespace {

constexpr int kReadoutLineCount = 4;
// The read-out is read at a glance beside the moving hairline: larger than
// the window's text.
constexpr qreal kReadoutFontScale = 1.4;

QColor ColorOf(TColor color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

}  // namespace

TAssembledView::TAssembledView(int pixelsPerInch, Typeface& face, QWidget* parent)
    : QWidget(parent),
      pixelsPerInch_(pixelsPerInch),
      sheet_(pixelsPerInch, face),
      // At first the hairline stands on the body scale's left index.
      hairline_(kLeftIndexX) {
  setObjectName(QStringLiteral("AssembledView"));
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events would come only while a button is held, and the hairline would
  // not follow a free pointer.
  setMouseTracking(true);
  setCursor(Qt::SizeHorCursor);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, &TAssembledView::NextFrame);
}

TAssembledView::~TAssembledView() = default;

// Redraws even for an unchanged value, since Redraw also reads the device-pixel ratio, which may
// differ on the new screen.
void TAssembledView::SetPixelsPerInch(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  Redraw();
}

void TAssembledView::Redraw() {
  const qreal ratio = devicePixelRatioF();
  sheet_.SetPixelsPerInch(DeviceDotsPerInch(pixelsPerInch_, ratio));
  readoutFont_ = font();
  readoutFont_.setPixelSize(static_cast<int>(std::lround(QFontInfo(font()).pixelSize() * kReadoutFontScale)));
  const int lineSpacing = QFontMetrics(readoutFont_).lineSpacing();
  // The extra line leaves half a line above and half below the text, the same padding ReadoutBox
  // adds.
  const int readoutHeight = kReadoutLineCount * lineSpacing + lineSpacing;
  const int panelHeight = panel_ != nullptr ? panel_->sizeHint().height() : 0;
  // The front on the view's whole pixels, clear of the read-out strip and the panel.
  const QSize whole = WholeDevicePixels(*this).size();
  // The strip and panel are in logical pixels, so they are scaled and rounded up before being
  // taken from the physical height; a view too low for them leaves the front a height of 0.
  const int physicalHeight =
      std::max(0, whole.height() - static_cast<int>(std::ceil((readoutHeight + panelHeight) * ratio)));
  sheet_.SetWidth(FrontWidthToFit(whole.width(), physicalHeight));
  const QRect front = LogicalRectOf(*this, {0, 0, sheet_.View().Width(), sheet_.View().Height()});
  readoutArea_ = QRect(0, front.top() + front.height(), width(), readoutHeight);
  if (panel_ != nullptr) panel_->setGeometry(0, readoutArea_.top() + readoutHeight, width(), panelHeight);
  readoutText_.clear();  // laid out anew in the new font
  ShowReadout();
  update();
  emit Redrawn();
}

void TAssembledView::SetPanel(QWidget* panel) {
  panel_ = panel;
  panel_->setParent(this);
  Redraw();
}

void TAssembledView::SetSlidePosition(Extended position) {
  // The marks' columns depend on the slide's position, so the old ones must be marked before the
  // sheet moves; afterwards they could no longer be computed.
  if (marks_) UpdateMarkColumns();
  const PixelBox changed = sheet_.SetSlidePosition(position);
  if (changed.right > changed.left) update(LogicalRectOf(*this, changed));
  if (marks_) UpdateMarkColumns();
  ShowReadout();
}

// Worked out from sheet units at each call, so the column follows the sheet's scale after a
// resize.
int TAssembledView::HairlineColumn() const { return RoundHalfEven(hairline_ * sheet_.Rule().Units().SheetScale()); }

void TAssembledView::SetHairlineColumn(int column) {
  // HairlineColumn must be read before hairline_ is replaced, or the old line would stay on the
  // screen.
  UpdateColumn(HairlineColumn());
  hairline_ = sheet_.Rule().PositionOfShift(column);
  UpdateColumn(column);
  ShowReadout();
}

// A column of the front, and below it the hairline's stretch through the read-out strip.
void TAssembledView::UpdateColumn(int column) {
  const QRect front = LogicalRectOf(*this, {column, 0, column + 1, sheet_.View().Height()});
  // QRect::bottom() is the last row inside the strip, so one more gives the height counted from
  // row 0.
  update(front.left(), 0, front.width(), readoutArea_.bottom() + 1);
}

void TAssembledView::UpdateMarkColumns() {
  for (const ColumnMark& mark : SettingMarks(sheet_.Rule(), *marks_, SlidePosition())) {
    UpdateColumn(mark.column);
  }
}

QRect TAssembledView::ReadoutBox() const {
  const int pad = QFontMetrics(readoutFont_).lineSpacing() / 2;
  const QSize box = readoutSize_ + QSize(2 * pad, 2 * pad);
  const int hairline = LogicalRectOf(*this, {HairlineColumn(), 0, HairlineColumn() + 1, 1}).left();
  // Right of the hairline, or left of it where the right edge is near.
  int left = hairline + pad;
  // In a view 400 wide, with the hairline at 380, a pad of 10 and a box of 120, the right side
  // would end at 510, so the box starts at 250.
  if (left + box.width() > width()) left = hairline - pad - box.width();
  left = std::max(0, left);
  return {QPoint(left, readoutArea_.top() + (readoutArea_.height() - box.height()) / 2), box};
}

void TAssembledView::ShowReadout() {
  const RuleReading reading = sheet_.Rule().ReadAt(HairlineColumn(), sheet_.SlidePosition());
  const QString text = QString::fromStdString(ReadoutLine(reading));
  // New text is laid out again. The same text in a moved box keeps its layout and is only
  // repainted, and the same text in the same box needs nothing.
  if (text != readoutText_) {
    readoutText_ = text;
    // One short line each, laid out once here and only copied by the painting.
    const std::vector<std::string> lines = ReadoutLines(reading);
    readoutLines_.resize(lines.size());
    int width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      readoutLines_[i].setText(QString::fromStdString(lines[i]));
      readoutLines_[i].setTextFormat(Qt::PlainText);
      // Prepared with the font PaintReadout sets, so that the size read next is right and painting
      // need not lay the text out again.
      readoutLines_[i].prepare(QTransform(), readoutFont_);
      width = std::max(width, static_cast<int>(std::ceil(readoutLines_[i].size().width())));
    }
    readoutSize_ = QSize(width, static_cast<int>(lines.size()) * QFontMetrics(readoutFont_).lineSpacing());
    setAccessibleName(QStringLiteral("組立図　") + readoutText_);
  } else if (ReadoutBox() == shownBox_) {
    return;
  }
  // Where the text stood last, and where it stands now.
  update(shownBox_);
  shownBox_ = ReadoutBox();
  update(shownBox_);
}

void TAssembledView::SetMarks(std::optional<RuleSetting> marks) {
  // Marks the old setting's columns while marks_ still holds it, so that they are cleared from the
  // front.
  if (marks_) UpdateMarkColumns();
  marks_ = marks;
  if (marks_) UpdateMarkColumns();
}

void TAssembledView::SetExplanation(const QString& text) {
  explanation_ = text;
  setAccessibleDescription(text);
}

void TAssembledView::AnimateSlideTo(Extended position) {
  // Starts from where the slide stands now, so a call during a run replaces that run without a
  // jump back. The target is clamped first.
  animation_.emplace(SlidePosition(), ClampSlidePosition(position));
  animationClock_.start();
  // A step at each of the screen's frames.
  const qreal rate = screen() != nullptr && screen()->refreshRate() > 0 ? screen()->refreshRate() : 60;
  // At 60 frames a second this is 17 ms. The lower bound of 1 keeps a very high rate from rounding
  // to 0, which would fire the timer at every pass of the event loop.
  frameTimer_.start(std::max(1, static_cast<int>(std::lround(1000 / rate))));
}

void TAssembledView::NextFrame() {
  if (!animation_) return;
  // The position comes from the time elapsed, not from a count of steps, so late or dropped frames
  // do not lengthen the run.
  const double fraction = FractionOf(std::chrono::nanoseconds(animationClock_.nsecsElapsed()));
  SetSlidePosition(animation_->At(fraction));
  if (fraction < 1) return;
  // Stopped before the signal, so that a receiver may start another animation without having it
  // cancelled here.
  StopAnimation();
  emit SettingReached();
}

// Ends the run silently: the slide stays where it is, and callers that complete the way emit
// SettingReached themselves.
void TAssembledView::StopAnimation() {
  frameTimer_.stop();
  animation_.reset();
}

void TAssembledView::resizeEvent(QResizeEvent*) { Redraw(); }

void TAssembledView::PaintReadout(QPainter& painter) {
  const QRect box = ReadoutBox();
  const int hairline = LogicalRectOf(*this, {HairlineColumn(), 0, HairlineColumn() + 1, 1}).left();
  painter.fillRect(QRect(hairline, readoutArea_.top(), 1, readoutArea_.height()), ColorOf(kHairlineColor));
  if (hasFocus()) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = box;
    frame.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
  painter.setFont(readoutFont_);
  painter.setPen(palette().color(foregroundRole()));
  // Half the difference between box and text is the pad that ReadoutBox added on each side.
  const int pad = (box.width() - readoutSize_.width()) / 2;
  const int lineSpacing = QFontMetrics(readoutFont_).lineSpacing();
  for (std::size_t i = 0; i < readoutLines_.size(); ++i) {
    painter.drawStaticText(box.left() + pad, box.top() + pad + static_cast<int>(i) * lineSpacing, readoutLines_[i]);
  }
}

void TAssembledView::paintEvent(QPaintEvent*) {
  const TBitmap& view = sheet_.View();
  if (view.Width() == 0 || view.Height() == 0) return;
  QPainter painter(this);
  // Comes before PaintOnPicturePixels, because the read-out is placed in logical pixels and
  // everything after that call in physical ones.
  PaintReadout(painter);
  // Pixel for pixel; the exposed region stays the painter's clip, so only
  // that is copied.
  PaintOnPicturePixels(painter);
  painter.drawImage(QPoint(0, 0), DeviceImage(view));
  if (marks_) {
    for (const ColumnMark& mark : SettingMarks(sheet_.Rule(), *marks_, SlidePosition())) {
      painter.fillRect(QRect(mark.column, 0, 1, view.Height()), ColorOf(mark.color));
    }
  }
  // Drawn last, so the hairline stays visible where it crosses a mark.
  painter.fillRect(QRect(HairlineColumn(), 0, 1, view.Height()), ColorOf(kHairlineColor));
}

void TAssembledView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  StopAnimation();
  const int column = PicturePixelAt(*this, event->position()).x();
  // With the pointer at 500 and the slide at 120, the grip is 380; moving the pointer to 530 then
  // puts the slide at 150.
  grip_ = sheet_.Rule().PositionOfShift(column) - SlidePosition();
  SetHairlineColumn(column);
}

void TAssembledView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) EndDrag();  // released where the view did not see it
  const int column = PicturePixelAt(*this, event->position()).x();
  // The slide moves first, so the read-out SetHairlineColumn brings up to date reflects both the
  // new slide and the new column.
  if (grip_) SetSlidePosition(sheet_.Rule().PositionOfShift(column) - *grip_);
  SetHairlineColumn(column);
}

void TAssembledView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDrag();
  QWidget::mouseReleaseEvent(event);
}

void TAssembledView::keyPressEvent(QKeyEvent* event) {
  const bool byTick = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  const AssembledRule& rule = sheet_.Rule();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      StopAnimation();
      const int direction = event->key() == Qt::Key_Right ? 1 : -1;
      // A plain arrow steps the shift by one physical pixel and converts it back to sheet units;
      // with Shift or Ctrl the step follows the body scale instead.
      SetSlidePosition(byTick ? StepByBodyTick(SlidePosition(), direction)
                              : rule.PositionOfShift(sheet_.SlideShift() + direction));
      return;
    }
    case Qt::Key_Home:
      StopAnimation();
      SetSlidePosition(0);
      return;
    default: QWidget::keyPressEvent(event);
  }
}

void TAssembledView::focusInEvent(QFocusEvent* event) {
  // The focus frame lies along this box, so gaining or losing the focus must repaint it.
  update(ReadoutBox());
  QWidget::focusInEvent(event);
}

void TAssembledView::focusOutEvent(QFocusEvent* event) {
  EndDrag();
  update(ReadoutBox());
  QWidget::focusOutEvent(event);
}

void TAssembledView::hideEvent(QHideEvent* event) {
  EndDrag();
  // Hidden on its way: it stands at the setting at once.
  if (animation_) {
    // Copied out first, because StopAnimation discards the animation and its target with it.
    const Extended to = animation_->To();
    StopAnimation();
    SetSlidePosition(to);
    emit SettingReached();
  }
  QWidget::hideEvent(event);
}

}  // namespace slide_rule
