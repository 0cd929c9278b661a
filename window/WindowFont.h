#pragma once
// The window's font: the sheet's proportional Japanese gothic (SheetFont),
// loaded into Qt from the same file so that the window and the sheet agree.

#include <QFont>

namespace slide_rule {

// Regular, characters `pixels` high. FontNotFound when the face is missing
// or Qt cannot load its file.
QFont WindowFont(int pixels);

}  // namespace slide_rule
