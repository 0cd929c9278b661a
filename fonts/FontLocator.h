#pragma once
// Finds the Japanese face that every text of the program is drawn in.

#include <stdexcept>
#include <string>

namespace slide_rule {

struct FontFile {
  std::string path;    // the font file
  int index = 0;       // the face within it (collections hold several)
  std::string family;  // its family name, as Fontconfig spells it
};

class FontNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The proportional Japanese gothic IPAPGothic, located through Fontconfig.
// Only a face that covers every character of the sheet is accepted; a
// substitute that would show boxes is refused with FontNotFound, whose
// message names the package to install. The lookup is done once per process.
const FontFile& SheetFont();

}  // namespace slide_rule
