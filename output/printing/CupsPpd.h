#pragma once
// What the program reads from a queue's PPD: its papers with their sizes, its
// input slots, their defaults, and the default resolution.

#include <optional>
#include <string>
#include <vector>

#include "output/printing/PrintSystem.h"

namespace slide_rule {

// A PageSize choice with its dimensions in points (1/72 inch): the whole
// sheet, portrait, and its imageable area measured from the lower-left corner.
struct PpdPaper {
  PaperSize paper;
  double width = 0;
  double length = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
};

struct PpdOptions {
  std::vector<PpdPaper> papers;           // driver's order; empty without a PageSize option
  std::optional<std::string> defaultPaper;  // as the driver names it, even if not listed
  std::vector<PaperSize> sources;         // InputSlot choices
  std::optional<std::string> defaultSource;
  // The default resolution; 300 dpi when the driver gives none in dpi.
  int horizontalDpi = 300;
  int verticalDpi = 300;

  const PpdPaper* FindPaper(const std::string& key) const;
  bool HasSource(const std::string& key) const;
};

// The queue's PPD as the scheduler holds it (with the queue's defaults); none
// when the queue has no PPD or does not exist.
std::optional<PpdOptions> ReadQueuePpd(const std::string& queue);

// "600dpi", "600x300dpi": horizontal and vertical dots per inch.
std::optional<std::pair<int, int>> ParseResolution(const std::string& value);

}  // namespace slide_rule
