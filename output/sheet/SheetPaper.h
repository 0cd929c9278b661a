#pragma once
// The paper a sheet file is laid out on: a named size or an explicit one,
// always landscape, and the system's paper (libpaper) when none is asked for.

#include <string>
#include <string_view>

namespace slide_rule {

// Landscape: width is the longer side.
struct Paper {
  std::string name;  // as shown to the user, e.g. "A4" or "300x200mm"
  double widthMm = 0;
  double heightMm = 0;
};

// A paper name, any case: A3, A4, A5, B4 and B5 (the JIS sizes Japanese
// shops use), Letter, Legal, Tabloid, then any other name libpaper knows; or
// an explicit size "WxHmm" with the sides in millimetres in either order.
// Throws UsageError (see CommandLine) for anything else.
Paper PaperFrom(std::string_view text);

// The system's paper as libpaper gives it (PAPERSIZE, PAPERCONF or
// /etc/papersize), A4 when none is set. Throws UsageError when the
// system names a paper that is unknown here.
Paper SystemPaper();

}  // namespace slide_rule
