#pragma once
// The paper a sheet file is laid out on: a named size or an explicit one,
// always landscape, and the system's paper (libpaper) when none is asked for.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace slide_rule {

// Larger than any paper a printer or cutter takes (A0 is 1189 mm long).
inline constexpr double kLongestSideMm = 2000;

// Landscape: width is the longer side.
struct Paper {
  std::string name;  // as shown to the user, e.g. "A4" or "300x200mm"
  double widthMm = 0;
  double heightMm = 0;
};

// The papers known here by name, ahead of libpaper's table, in the order the
// help and the messages list them.
struct NamedPaper {
  const char* name;
  double longMm;
  double shortMm;
  const char* note;  // for the help, or nullptr
};
std::span<const NamedPaper> NamedPapers();

// The names of NamedPapers separated by ", ", with each one's note in
// brackets if asked for.
std::string PaperNames(bool withNotes);

// A paper name, any case: one of NamedPapers (B4 and B5 the JIS sizes
// Japanese shops use), then any other name libpaper knows; or
// an explicit size "WxHmm" (any case) with the sides in millimetres as
// ParseDecimal reads them, in either order.
// Throws UsageError (see CommandLine) for anything else.
Paper PaperFrom(std::string_view text);

// A warning for the user (the command prefixes its name).
using Warning = std::function<void(const std::string& message)>;

// The system's paper as libpaper sets it: PAPERSIZE, else the first word that
// is not a comment in the file PAPERCONF names or /etc/papersize; A4 when none
// is set. The file is read only if it is a regular file of at most
// kMaxPaperConfBytes, never waiting: anything else (a FIFO, a device, a
// directory, a larger file) is ignored with a warning. Throws UsageError when
// the system names a paper that is unknown here.
inline constexpr std::size_t kMaxPaperConfBytes = 64 * 1024;
Paper SystemPaper(const Warning& warn = {});

}  // namespace slide_rule
