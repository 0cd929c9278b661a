#pragma once
// The sheet as a PDF file: one landscape page of the paper, the sheet drawn
// by the printer page's canvas, its texts real text in the embedded face.

#include <cstdint>
#include <vector>

#include "output/sheet/SheetLayout.h"

namespace slide_rule {

class Typeface;

// The whole file, its texts in `face`. Needs a QGuiApplication (for the
// face); throws FontNotFound when Qt cannot load the face and
// std::runtime_error when Qt cannot make the page.
std::vector<std::uint8_t> EncodeSheetPdf(const SheetLayout& layout, Typeface& face);

}  // namespace slide_rule
