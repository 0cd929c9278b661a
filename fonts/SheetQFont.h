#pragma once
// The sheet's Japanese face for painting through Qt: the very font file that
// the raster canvas renders, so that print and screen show the same letters.

#include <QFont>

namespace slide_rule {

class Typeface;

// The family under which Qt knows the face, registered from its file on the
// first call for that file. Needs a QGuiApplication; throws FontNotFound as below.
QString SheetQFamily(const Typeface& face);

// The face sized so that its text cell (Windows ascent plus descent) is
// `cellHeight` device pixels on a device of `deviceDpiY` logical dots per
// inch. Needs a QGuiApplication; throws FontNotFound when Qt cannot load the
// face's file. `cellHeight` must be positive.
QFont SheetQFont(const Typeface& face, int cellHeight, int deviceDpiY);

}  // namespace slide_rule
