#pragma once
// The four files of the export as a reader sees them, written out here rather
// than taken from the export's own table, so that a change there shows.

#include <array>
#include <cstddef>

namespace slide_rule {

struct ExportedBmp {
  const char* name;  // also the case name
  int width;
  int height;
  std::size_t stride;  // bytes per row, padded to four
  std::size_t size;
};

inline constexpr std::array<ExportedBmp, 4> kExportedBmps = {{
    {"slide_rule300", 1536, 1029, 768, 790390},
    {"slide_rule360", 1843, 1234, 924, 1140334},
    {"slide_rule600", 3072, 2058, 1536, 3161206},
    {"slide_rule720", 3686, 2469, 1844, 4552954},
}};

}  // namespace slide_rule
