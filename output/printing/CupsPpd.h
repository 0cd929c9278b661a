#pragma once
// What the program reads from a queue's PPD: its papers with their sizes, its
// input slots, their defaults, and what the driver receives for each paper.

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/printing/CupsDriverPage.h"
#include "output/printing/PrintSystem.h"

namespace slide_rule {

// A PageSize choice with its dimensions in points (1/72 inch): the whole
// sheet, portrait, and its imageable area measured from the lower-left corner.
struct PpdPaper : PaperArea {
  PaperSize paper;
};

struct PpdOptions {
  std::vector<PpdPaper> papers;           // driver's order; empty without a PageSize option
  std::optional<std::string> defaultPaper;  // as the driver names it, even if not listed
  std::vector<PaperSize> sources;         // InputSlot choices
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
// with its modification time: asking again costs one request whose answer is
// "not modified" while the queue's PPD stays the same.
class PpdCache {
 public:
  // The queue's PPD as the scheduler holds it now; none when the queue has no
  // PPD or does not exist. Throws EPrinter when the scheduler cannot be reached.
  std::shared_ptr<const PpdOptions> Read(CupsSession& session, const std::string& queue);

 private:
  struct Entry {
    time_t modified = 0;
    std::shared_ptr<const PpdOptions> options;
  };
  std::map<std::string, Entry> entries_;
};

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
