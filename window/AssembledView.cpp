#include "window/AssembledView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

#include "fonts/Typeface.h"
#include "page/DeviceImage.h"
#include "window/Application.h"
#include "window/WholePixels.h"

namespace slide_rule {

TAssembledView::TAssembledView(int pixelsPerInch, Typeface& face, QWidget* parent)
    : QWidget(parent),
      pixelsPerInch_(pixelsPerInch),
      sheet_(pixelsPerInch, face),
      readout_(new QLabel(this)),
      // At first the hairline stands on the body scale's left index.
      hairline_(kLeftIndexX) {
  setObjectName(QStringLiteral("AssembledView"));
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setCursor(Qt::SizeHorCursor);
  readout_->setObjectName(QStringLiteral("AssembledReadout"));
  readout_->setTextFormat(Qt::PlainText);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Clear of the window's left edge, and of the front above it.
  readout_->setContentsMargins(8, 4, 8, 4);
}

TAssembledView::~TAssembledView() = default;

void TAssembledView::SetPixelsPerInch(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  Redraw();
}

void TAssembledView::Redraw() {
  const qreal ratio = devicePixelRatioF();
  sheet_.SetPixelsPerInch(DeviceDotsPerInch(pixelsPerInch_, ratio));
  const int readoutHeight = readout_->sizeHint().height();
  // The front on the view's whole pixels, clear of the read-out line.
  const QSize whole = WholeDevicePixels(*this).size();
  const int physicalHeight = std::max(0, whole.height() - static_cast<int>(std::ceil(readoutHeight * ratio)));
  sheet_.SetWidth(FrontWidthToFit(whole.width(), physicalHeight));
  const QRect front = LogicalRectOf(*this, {0, 0, sheet_.View().Width(), sheet_.View().Height()});
  readout_->setGeometry(0, front.top() + front.height(), width(), readoutHeight);
  ShowReadout();
  update();
}

void TAssembledView::SetSlidePosition(Extended position) {
  const PixelBox changed = sheet_.SetSlidePosition(position);
  if (changed.right > changed.left) update(LogicalRectOf(*this, changed));
  ShowReadout();
}

int TAssembledView::HairlineColumn() const { return RoundHalfEven(hairline_ * sheet_.Rule().Units().SheetScale()); }

void TAssembledView::SetHairlineColumn(int column) {
  const int old = HairlineColumn();
  hairline_ = sheet_.Rule().PositionOfShift(column);
  const int rows = sheet_.View().Height();
  update(LogicalRectOf(*this, {old, 0, old + 1, rows}));
  update(LogicalRectOf(*this, {column, 0, column + 1, rows}));
  ShowReadout();
}

QString TAssembledView::Readout() const { return readout_->text(); }

void TAssembledView::ShowReadout() {
  const RuleReading reading = sheet_.Rule().ReadAt(HairlineColumn(), sheet_.SlidePosition());
  readout_->setText(QString::fromStdString(ReadoutLine(reading)));
}

void TAssembledView::resizeEvent(QResizeEvent*) { Redraw(); }

void TAssembledView::paintEvent(QPaintEvent*) {
  const TBitmap& view = sheet_.View();
  if (view.Width() == 0 || view.Height() == 0) return;
  QPainter painter(this);
  if (hasFocus()) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = readout_->geometry();
    frame.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
  // Pixel for pixel; the exposed region stays the painter's clip, so only
  // that is copied.
  PaintOnPicturePixels(painter);
  painter.drawImage(QPoint(0, 0), DeviceImage(view));
  painter.fillRect(QRect(HairlineColumn(), 0, 1, view.Height()),
                   QColor(RedOf(kHairlineColor), GreenOf(kHairlineColor), BlueOf(kHairlineColor)));
}

void TAssembledView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int column = PicturePixelAt(*this, event->position()).x();
  grip_ = sheet_.Rule().PositionOfShift(column) - SlidePosition();
  SetHairlineColumn(column);
}

void TAssembledView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) EndDrag();  // released where the view did not see it
  const int column = PicturePixelAt(*this, event->position()).x();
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
      const int direction = event->key() == Qt::Key_Right ? 1 : -1;
      SetSlidePosition(byTick ? StepByBodyTick(SlidePosition(), direction)
                              : rule.PositionOfShift(sheet_.SlideShift() + direction));
      return;
    }
    case Qt::Key_Home: SetSlidePosition(0); return;
    default: QWidget::keyPressEvent(event);
  }
}

void TAssembledView::focusInEvent(QFocusEvent* event) {
  update(readout_->geometry());
  QWidget::focusInEvent(event);
}

void TAssembledView::focusOutEvent(QFocusEvent* event) {
  EndDrag();
  update(readout_->geometry());
  QWidget::focusOutEvent(event);
}

void TAssembledView::hideEvent(QHideEvent* event) {
  EndDrag();
  QWidget::hideEvent(event);
}

}  // namespace slide_rule
