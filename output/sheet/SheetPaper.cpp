#include "output/sheet/SheetPaper.h"

#include <paper.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <strings.h>

#include "command/CommandLine.h"

namespace slide_rule {
namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// Larger than any paper a printer or cutter takes (A0 is 1189 mm long).
constexpr double kLongestSideMm = 2000;

struct NamedPaper {
  const char* name;
  double longMm;
  double shortMm;
};

// Ahead of libpaper's table, whose B4 and B5 are the ISO sizes.
constexpr std::array<NamedPaper, 8> kPapers = {{{"A3", 420, 297},
                                                {"A4", 297, 210},
                                                {"A5", 210, 148},
                                                {"B4", 364, 257},
                                                {"B5", 257, 182},
                                                {"Letter", 279.4, 215.9},
                                                {"Legal", 355.6, 215.9},
                                                {"Tabloid", 431.8, 279.4}}};

Paper Landscape(std::string name, double a, double b) {
  return Paper{std::move(name), std::max(a, b), std::min(a, b)};
}

// paperinit/paperdone around every use of libpaper's tables.
class LibPaper {
 public:
  LibPaper() { paperinit(); }
  ~LibPaper() { paperdone(); }
  LibPaper(const LibPaper&) = delete;
  LibPaper& operator=(const LibPaper&) = delete;
};

bool KnownName(const std::string& text, Paper& paper) {
  for (const NamedPaper& named : kPapers) {
    if (strcasecmp(text.c_str(), named.name) == 0) {
      paper = Landscape(named.name, named.longMm, named.shortMm);
      return true;
    }
  }
  LibPaper library;
  const struct paper* info = paperinfo(text.c_str());
  if (info == nullptr) return false;
  paper = Landscape(papername(info), paperpswidth(info) * kMmPerPoint, paperpsheight(info) * kMmPerPoint);
  return true;
}

// A whole or decimal number of millimetres, with nothing else.
bool ParseMm(const std::string& text, double& mm) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
  char* end = nullptr;
  mm = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(mm);
}

bool ExplicitSize(const std::string& text, Paper& paper) {
  constexpr std::string_view kUnit = "mm";
  if (text.size() <= kUnit.size() || text.compare(text.size() - kUnit.size(), kUnit.size(), kUnit) != 0)
    return false;
  const std::string sides = text.substr(0, text.size() - kUnit.size());
  const auto cross = sides.find_first_of("xX");
  double a = 0, b = 0;
  if (cross == std::string::npos || !ParseMm(sides.substr(0, cross), a) || !ParseMm(sides.substr(cross + 1), b))
    return false;
  if (a <= 0 || b <= 0 || a > kLongestSideMm || b > kLongestSideMm)
    throw UsageError("paper size '" + text + "': each side must be more than 0 and at most 2000 mm");
  paper = Landscape(text, a, b);
  return true;
}

}  // namespace

Paper PaperFrom(std::string_view value) {
  const std::string text(value);
  Paper paper;
  if (ExplicitSize(text, paper) || KnownName(text, paper)) return paper;
  throw UsageError("unknown paper '" + text +
                        "': give A3, A4, A5, B4, B5, Letter, Legal, Tabloid or a size such as 297x210mm");
}

Paper SystemPaper() {
  std::unique_ptr<char, decltype(&std::free)> name(nullptr, &std::free);
  {
    LibPaper library;
    name.reset(systempapername());
  }
  if (!name || *name == '\0') return PaperFrom("A4");
  Paper paper;
  if (KnownName(name.get(), paper)) return paper;
  throw UsageError(std::string("the system's paper '") + name.get() + "' is unknown; name one with --paper");
}

}  // namespace slide_rule
