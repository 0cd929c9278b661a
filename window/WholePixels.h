#pragma once
// A control's own physical pixels. At a fractional device-pixel ratio a
// control's edges may cut pixels of the window; its pictures start at the
// first whole pixel inside it and end at the last, so that each pixel of a
// picture is one pixel of the screen, neither shared with a neighbour nor
// resampled.

#include <QPointF>
#include <QRect>

class QImage;
class QPainter;
class QWidget;

namespace slide_rule {

struct PixelBox;

// The window's physical pixels that lie wholly inside `control`, in the
// window's device pixels. Its size is the size of the control's picture.
QRect WholeDevicePixels(const QWidget& control);

// The picture's pixel under a logical position of the control (from the
// picture's top-left pixel on).
QPoint PicturePixelAt(const QWidget& control, QPointF logical);

// The control's logical rectangle that covers a box of its picture's pixels.
QRect LogicalRectOf(const QWidget& control, const PixelBox& box);

// Makes a control's painter place things on the control's picture pixels: one
// unit is one device pixel, the origin the first whole pixel of the control
// on the painter's device (the window's backing store, or a grab's pixmap).
void PaintOnPicturePixels(QPainter& painter);

}  // namespace slide_rule
