#pragma once
// The assembled view: the front of the folded sleeve with the slide in it,
// seen through the window, drawn at the widget's physical pixels by the same
// raster rules as the sheet. The slide is dragged with the mouse or moved
// with the keys (arrows: one pixel; with Shift or Ctrl: one tick of the body
// scale; Home: back flush); a hairline follows the mouse, and the values
// under it stand beside it, painted in a strip under the front so that the
// rule's own pixels stay as drawn. With the focus, the read-out wears the
// style's focus frame. The slide can also be sent to a setting, which it
// reaches over about half a second, with the setting's marks drawn as the
// guide's pictures draw them.

#include <QElapsedTimer>
#include <QStaticText>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "drawing/RuleSetting.h"
#include "raster/AssembledSheet.h"
#include "window/SlideAnimation.h"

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
  // The values under the hairline, on one line.
  QString Readout() const { return readoutText_; }
  // The strip under the front where the read-out is painted, and the box
  // its text takes there now (beside the hairline); logical pixels.
  QRect ReadoutArea() const { return readoutArea_; }
  QRect ReadoutBox() const;

  // Sends the slide to `position` over about half a second, a step at each
  // frame of the screen; SettingReached follows once it stands there. A drag
  // or a key meanwhile takes the slide over and ends the way.
  void AnimateSlideTo(Extended position);
  bool Animating() const { return animation_.has_value(); }
  // The marks of a setting drawn over the front (as the guide's pictures
  // draw them), or none.
  void SetMarks(std::optional<RuleSetting> marks);
  const std::optional<RuleSetting>& Marks() const { return marks_; }
  // What the view says to a screen reader besides the read-out: the steps
  // of the setting shown, say.
  void SetExplanation(const QString& text);

  // A panel of controls laid out under the read-out, at its own height;
  // the front takes what is left.
  void SetPanel(QWidget* panel);

  QSize sizeHint() const override { return {0, 0}; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 signals:
  void SettingReached();
  // Drawn anew at another size or resolution: what the rule shows may differ.
  void Redrawn();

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
  void UpdateMarkColumns();
  void UpdateColumn(int column);
  void NextFrame();
  void StopAnimation();
  void PaintReadout(QPainter& painter);
  // A drag ends when the button comes up, wherever that is seen, and when
  // the view loses the focus or is hidden (the other view shown meanwhile).
  void EndDrag() { grip_.reset(); }

  int pixelsPerInch_;
  AssembledSheet sheet_;
  // Kept in sheet units, like the slide, so that a resize keeps it in place.
  Extended hairline_;
  // While the slide is dragged: the point of the slide under the pointer,
  // in sheet units from the slide's left end, so that a resize meanwhile
  // keeps that point under the pointer.
  std::optional<Extended> grip_;

  QFont readoutFont_;
  QRect readoutArea_;
  QString readoutText_;
  std::vector<QStaticText> readoutLines_;
  QSize readoutSize_;
  QRect shownBox_;  // where the read-out was last painted
  QString explanation_;
  QWidget* panel_ = nullptr;

  std::optional<RuleSetting> marks_;
  std::optional<SlideAnimation> animation_;
  QElapsedTimer animationClock_;
  QTimer frameTimer_;
};

}  // namespace slide_rule
