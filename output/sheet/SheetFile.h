#pragma once
// Writing a sheet file: the paper, the layout, the format, and the file put
// in place whole.

#include <cstdint>
#include <string>
#include <vector>

#include "output/sheet/SheetArguments.h"
#include "output/sheet/SheetLayout.h"

namespace slide_rule {

// The layout that the options ask for (the system's paper when they name none).
SheetLayout LayoutFor(const SheetOptions& options, const Warning& warn = {});

// The file's contents in the options' format.
std::vector<std::uint8_t> EncodeSheet(const SheetLayout& layout, SheetFormat format);

// Writes the file and returns what to tell the user: the paper, the
// resolution and the printed size of the sheet. Throws UsageError for
// options that cannot be laid out, EFCreateError/EWriteError when the file
// cannot be written, FontNotFound without the face.
// `warn` hears of a system paper setting that is ignored.
std::string WriteSheetFile(const SheetOptions& options, const Warning& warn = {});

}  // namespace slide_rule
