/*
 * Finds the paper to lay a sheet on, either from the text a user gives or from the system's
 * settings. A given text is tried as an explicit size, then as a name in the built-in table, then
 * in libpaper's. The system's setting comes from environment variables or a configuration file and
 * is looked up by name only, with A4 when there is none. Both ways end in a landscape Paper or a
 * UsageError.
 */
#include "output/sheet/SheetPaper.h"

#include <fcntl.h>
#include <paper.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "command/CommandLine.h"
#include "units/Units.h"

namespace slide_rule {
namespace {

// Ahead of libpaper's table, whose B4 and B5 are the ISO sizes.
constexpr std::array<NamedPaper, 8> kPapers = {{{"A3", 420, 297, nullptr},
                                                {"A4", 297, 210, nullptr},
                                                {"A5", 210, 148, nullptr},
                                                {"B4", 364, 257, "JIS"},
                                                {"B5", 257, 182, "JIS"},
                                                {"Letter", 279.4, 215.9, nullptr},
                                                {"Legal", 355.6, 215.9, nullptr},
                                                {"Tabloid", 431.8, 279.4, nullptr}}};

// Sorts the sides, so both "210x297mm" and "297x210mm" give a width of 297 and a height of 210.
Paper Landscape(std::string name, double a, double b) { return Paper{std::move(name), std::max(a, b), std::min(a, b)}; }

// paperinit/paperdone around every use of libpaper's tables.
class LibPaper {
 public:
  LibPaper() { paperinit(); }
  ~LibPaper() { paperdone(); }
  LibPaper(const LibPaper&) = delete;
  LibPaper& operator=(const LibPaper&) = delete;
};

// Fills `paper` and returns true only on a match. The table's own spelling replaces the caller's,
// so "a4" is shown as "A4".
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
  // The name is copied into the Paper before `library` goes out of scope and closes the tables it
  // came from.
  paper = Landscape(papername(info), PointsToMm(paperpswidth(info)), PointsToMm(paperpsheight(info)));
  return true;
}

// Returns false when the text is not shaped like a size, so that the caller can try it as a name,
// but throws when both sides can be read and one is out of range: "3000x100mm" is a bad size, not
// an unknown name.
bool ExplicitSize(const std::string& text, Paper& paper) {
  constexpr std::string_view kUnit = "mm";
  if (text.size() <= kUnit.size() || strcasecmp(text.c_str() + text.size() - kUnit.size(), kUnit.data()) != 0)
    return false;
  const std::string_view sides(text.data(), text.size() - kUnit.size());
  const auto cross = sides.find_first_of("xX");
  if (cross == std::string_view::npos) return false;
  const std::optional<double> a = ParseDecimal(sides.substr(0, cross));
  const std::optional<double> b = ParseDecimal(sides.substr(cross + 1));
  if (!a || !b) return false;
  if (*a <= 0 || *b <= 0 || *a > kLongestSideMm || *b > kLongestSideMm)
    throw UsageError("paper size '" + text + "': each side must be more than 0 and at most 2000 mm");
  paper = Landscape(text, *a, *b);
  return true;
}

}  // namespace

std::span<const NamedPaper> NamedPapers() { return kPapers; }

std::string PaperNames(bool withNotes) {
  std::string names;
  for (const NamedPaper& paper : kPapers) {
    if (!names.empty()) names += ", ";
    names += paper.name;
    if (withNotes && paper.note != nullptr) names += std::string(" (") + paper.note + ")";
  }
  return names;
}

Paper PaperFrom(std::string_view value) {
  const std::string text(value);
  Paper paper;
  if (ExplicitSize(text, paper) || KnownName(text, paper)) return paper;
  throw UsageError("unknown paper '" + text + "': give " + PaperNames(false) + " or a size such as 297x210mm");
}

namespace {

// The first word of a papersize file that is not in a comment; empty for none.
std::string FirstWord(std::string_view text) {
  // A '#' starts a comment only where a word could begin: "a4#x" is one word, while "# a4" is
  // skipped up to the end of its line.
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '#') {
      const auto end = text.find('\n', at);
      at = end == std::string_view::npos ? text.size() : end + 1;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else {
      const auto end = text.find_first_of(" \t\r\n\f\v", at);
      return std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    }
  }
  return {};
}

// The paper name in the file, or none (with a warning when the file is not
// one to read). libpaper's own reading would wait on a FIFO for ever and read
// a device without end, so it is done here.
std::optional<std::string> PaperConfName(const char* path, const char* origin, const Warning& warn) {
  const auto ignored = [&](const std::string& why) {
    if (warn) warn(std::string(origin) + " " + path + ": " + why + "; the system's paper is ignored");
    return std::nullopt;
  };
  // O_NONBLOCK lets the open of a FIFO return without a writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one; the file's type can only be checked once it is open.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // none set, as for libpaper
  struct stat status {};
  std::string text;
  // Asked of the open descriptor, not of the path, so the file checked is the one read.
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const bool small = regular && static_cast<std::size_t>(status.st_size) <= kMaxPaperConfBytes;
  if (small) {
    // Room for one byte over the limit: a file that grew since fstat can fill all 65537 bytes and
    // is then refused below instead of being cut short.
    text.resize(kMaxPaperConfBytes + 1);
    const ssize_t length = read(fd, text.data(), text.size());
    // A failed read leaves the text empty, which counts as no paper set.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  }
  close(fd);
  if (!regular) return ignored("not a regular file");
  if (!small || text.size() > kMaxPaperConfBytes) return ignored("larger than 64 KB");
  std::string word = FirstWord(text);
  if (word.empty()) return std::nullopt;
  return word;
}

// An empty PAPERSIZE counts as unset. PAPERCONF, once set, rules out /etc/papersize even if its
// file cannot be opened or holds no word.
std::optional<std::string> SystemPaperName(const Warning& warn) {
  if (const char* name = std::getenv("PAPERSIZE"); name && *name) return std::string(name);
  if (const char* path = std::getenv("PAPERCONF")) return PaperConfName(path, "PAPERCONF", warn);
  return PaperConfName("/etc/papersize", "the paper file", warn);
}

}  // namespace

Paper SystemPaper(const Warning& warn) {
  const std::optional<std::string> name = SystemPaperName(warn);
  if (!name) return PaperFrom("A4");
  Paper paper;
  if (KnownName(*name, paper)) return paper;
  // A name no paper has is shown in part only: it may be a whole file's worth.
  constexpr std::size_t kShown = 40;
  const std::string shown = name->size() > kShown ? name->substr(0, kShown) + "..." : *name;
  throw UsageError("the system's paper '" + shown + "' is unknown; name one with --paper");
}

}  // namespace slide_rule
