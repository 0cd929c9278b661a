#pragma once
// The assembled view: the front of the folded sleeve with the slide in it,
// seen through the window, drawn at the widget's physical pixels by the same
// raster rules as the sheet. The slide is dragged with the mouse or moved
// with the keys (arrows: one pixel; with Shift or Ctrl: one tick of the body
// scale; Home: back flush); a hairline follows the mouse, and the line under
// the front reads every scale under it. With the focus, the read-out line
// wears the style's focus frame, off the rule's own pixels.

#include <QWidget>
#include <optional>

#include "raster/AssembledSheet.h"

class QLabel;

namespace slide_rule {

class TAssembledView : public QWidget {
  Q_OBJECT

 public:
  // `pixelsPerInch` is the screen's logical resolution; the sheet's text is
  // drawn in `face` for it times the device-pixel ratio.
  TAssembledView(int pixelsPerInch, Typeface& face, QWidget* parent);
  ~TAssembledView() override;

  // On another screen: its logical resolution, and a drawing anew for it and
  // its device-pixel ratio.
  void SetPixelsPerInch(int pixelsPerInch);

  const AssembledSheet& Sheet() const { return sheet_; }
  // The slide's position in sheet units (see AssembledRule).
  Extended SlidePosition() const { return sheet_.SlidePosition(); }
  void SetSlidePosition(Extended position);
  // The hairline's column in the view's physical pixels.
  int HairlineColumn() const;
  void SetHairlineColumn(int column);
  QString Readout() const;

  QSize sizeHint() const override { return {0, 0}; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Redraw();
  void ShowReadout();
  // A drag ends when the button comes up, wherever that is seen, and when
  // the view loses the focus or is hidden (the other view shown meanwhile).
  void EndDrag() { grip_.reset(); }

  int pixelsPerInch_;
  AssembledSheet sheet_;
  QLabel* readout_;
  // Kept in sheet units, like the slide, so that a resize keeps it in place.
  Extended hairline_;
  // While the slide is dragged: the point of the slide under the pointer,
  // in sheet units from the slide's left end, so that a resize meanwhile
  // keeps that point under the pointer.
  std::optional<Extended> grip_;
};

}  // namespace slide_rule
