#pragma once
// What the program reads from a queue's PPD: its papers with their sizes, its
// input slots, their defaults, and what the driver receives for each paper.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/PrintSystem.h"
#include "printing/cups/CupsDriverPage.h"

namespace slide_rule {

// A PageSize choice with its dimensions in points (1/72 inch): the whole
// sheet, portrait, and its imageable area measured from the lower-left corner.
struct PpdPaper : PaperArea {
  PaperSize paper;
};

// The largest PPD that is read: several times the largest drivers' (a few
// hundred kilobytes), and a bound on the memory a queue's description takes.
inline constexpr std::size_t kMaxPpdBytes = std::size_t{8} << 20;
// More papers than a list a user picks from can sensibly show (drivers list
// a few dozen, wide-format ones a few hundred).
inline constexpr std::size_t kMaxPpdPapers = 2000;

struct PpdOptions {
  // Why the queue's PPD cannot be used (it cannot be read, is too large or
  // describes no page); empty for a usable one. An unusable PPD lists nothing.
  std::string unusable;
  std::vector<PpdPaper> papers;             // driver's order; empty without a PageSize option
  std::optional<std::string> defaultPaper;  // as the driver names it, even if not listed
  std::vector<PaperSize> sources;           // InputSlot choices
  std::optional<std::string> defaultSource;
  // What the driver receives on each paper (by key) with the queue's
  // defaults, and on the default paper, or without papers.
  std::map<std::string, DriverPage> driverPages;
  DriverPage defaultDriverPage;

  const PpdPaper* FindPaper(const std::string& key) const;
  // The driver's page for a paper: its own, or the default one.
  const DriverPage& DriverPageFor(const PpdPaper* paper) const;
  bool HasSource(const std::string& key) const;
};

class CupsSession;

// The PPDs of the scheduler's queues (with the queues' defaults), each kept
// with the time its queue's settings last changed: while they stay the same,
// the PPD is not asked for again.
class PpdCache {
 public:
  // The queue's PPD as the scheduler holds it now; none when the queue has no
  // PPD or does not exist. `configChanged` is the queue's time of its last
  // change (0: unknown, always asked). Throws EPrinter when the scheduler
  // cannot be reached. Costs time and memory in proportion to the PPD's size.
  std::shared_ptr<const PpdOptions> Read(CupsSession& session, const std::string& queue, int configChanged);

 private:
  struct Entry {
    int configChanged = 0;
    std::shared_ptr<const PpdOptions> options;
  };
  std::map<std::string, Entry> entries_;
};

// The options of a PPD's text. A PPD that cannot be read, or names more
// than kMaxPpdPapers paper sizes (told before libcups reads it: its reading
// costs the square of their number), is unusable with the cause.
PpdOptions ParsePpd(const std::string& text);

// Both resolutions lie within 72..9600 dpi.
bool IsUsableResolution(int horizontalDpi, int verticalDpi);

// The paper, imageable area and resolution can make a page: a usable
// resolution, a paper of at least a point and at most 200 inches a side, an
// imageable area of at least a point a side within the paper. Nothing larger
// can make a page's pixel count overflow.
bool IsUsablePage(const PpdPaper& paper, int horizontalDpi, int verticalDpi);

// "600dpi", "600x300dpi": horizontal and vertical dots per inch, each a
// positive int.
std::optional<std::pair<int, int>> ParseResolution(const std::string& value);

}  // namespace slide_rule
