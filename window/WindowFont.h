#pragma once
// The window's font: the sheet's proportional Japanese gothic, from the same
// file as the sheet's letters (SheetQFamily).

#include <QFont>

namespace slide_rule {

class Typeface;

// Regular, characters `pixels` high (the em, internal leading excluded).
// FontNotFound when Qt cannot load the face's file.
QFont WindowFont(const Typeface& face, int pixels);

}  // namespace slide_rule
