#pragma once
// Writing a sheet file: the paper, the layout, the format, and the file put
// in place whole.

#include <cstdint>
#include <string>
#include <vector>

#include "output/sheet/SheetArguments.h"
#include "output/sheet/SheetLayout.h"

namespace slide_rule {

class Typeface;

// The layout that the options ask for (the system's paper when they name none).
SheetLayout LayoutFor(const SheetOptions& options, const Warning& warn = {});

// The file's contents in the options' format, its texts in `face`.
std::vector<std::uint8_t> EncodeSheet(const SheetLayout& layout, SheetFormat format, Typeface& face);

// Writes the file of the options, laid out as `layout` (LayoutFor them), and
// returns what to tell the user: the paper, the resolution and the printed
// size of the sheet. Throws UsageError for a sheet too large for an image,
// EFCreateError/EWriteError when the file cannot be written, FontNotFound
// when the face cannot draw it.
std::string WriteSheetFile(const SheetOptions& options, const SheetLayout& layout, Typeface& face);

}  // namespace slide_rule
