#pragma once
// A PPD's text with many papers, written as a driver or a hostile file might
// write it, for the tests and benchmarks of the paper limit.

#include <cstddef>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace slide_rule {

// How a PPD writes its paper lines: what stands between keyword and paper
// name, how its lines end, and which keywords each paper has.
struct PaperLines {
  const char* name;
  std::string blank;
  std::string lineEnd;
  std::vector<std::string> keywords;
  std::size_t papersRead;  // of a few papers written so, what libcups reads
};

inline void PrintTo(const PaperLines& lines, std::ostream* out) { *out << lines.name; }

inline const std::vector<std::string> kPaperKeywords = {"PageSize", "ImageableArea", "PaperDimension"};

// A PPD of `count` papers (S00001 of 101 x 201 points, ...), written so.
inline std::string PpdWithPapers(const PaperLines& lines, std::size_t count) {
  std::string ppd = "*PPD-Adobe: \"4.3\"" + lines.lineEnd + "*OpenUI *PageSize/Media Size: PickOne" + lines.lineEnd +
                    "*DefaultPageSize: S00001" + lines.lineEnd;
  for (std::size_t i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "S%05zu", i);
    const std::string size = std::to_string(100 + i % 500) + " " + std::to_string(200 + i % 700);
    const std::map<std::string, std::string> values = {{"PageSize", "\"<</PageSize[" + size + "]>>setpagedevice\""},
                                                       {"ImageableArea", "\"0 0 " + size + "\""},
                                                       {"PaperDimension", "\"" + size + "\""}};
    for (const std::string& keyword : lines.keywords) {
      ppd += "*" + keyword + lines.blank + name + ": " + values.at(keyword) + lines.lineEnd;
    }
  }
  return ppd + "*CloseUI: *PageSize" + lines.lineEnd;
}

}  // namespace slide_rule
