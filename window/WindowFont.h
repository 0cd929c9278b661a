#pragma once
// The window's font: the sheet's proportional Japanese gothic, from the same
// file as the sheet's letters (SheetQFamily).

#include <QFont>

namespace slide_rule {

// Regular, characters `pixels` high (the em, internal leading excluded).
// FontNotFound when the face is missing or Qt cannot load its file.
QFont WindowFont(int pixels);

}  // namespace slide_rule
