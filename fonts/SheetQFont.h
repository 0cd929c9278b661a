#pragma once
// The sheet's Japanese face for painting through Qt: the very font file that
// the raster canvas renders, so that print and screen show the same letters.

#include <QFont>

namespace slide_rule {

// The family under which Qt knows the face, registered from its file on the
// first call. Needs a QGuiApplication; throws FontNotFound as below.
const QString& SheetQFamily();

// The face sized so that its text cell (Windows ascent plus descent) is
// `cellHeight` device pixels on a device of `deviceDpiY` logical dots per
// inch. Needs a QGuiApplication; throws FontNotFound when the face is not
// installed or Qt cannot load it. `cellHeight` must be positive.
QFont SheetQFont(int cellHeight, int deviceDpiY);

}  // namespace slide_rule
