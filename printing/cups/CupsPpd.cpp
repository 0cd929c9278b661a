#include "printing/cups/CupsPpd.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "files/FileDescriptor.h"
#include "files/FileReplacement.h"
#include "printing/cups/CupsQueues.h"
#include "printing/cups/CupsSession.h"

// The PPD interface is marked deprecated, but it is the only one that gives a
// driver's own option keywords and texts, which the printer layer shows.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace slide_rule {
namespace {

struct PpdDeleter {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

std::vector<PaperSize> ChoicesOf(const ppd_option_t* option) {
  std::vector<PaperSize> choices;
  for (int i = 0; i < option->num_choices; ++i) {
    const ppd_choice_t& choice = option->choices[i];
    // "Custom" stands for sizes given by the user, not a paper of the driver.
    if (std::string(choice.choice) == "Custom") continue;
    choices.push_back({choice.choice, choice.text[0] ? choice.text : choice.choice});
  }
  return choices;
}

std::optional<std::string> DefaultOf(const ppd_option_t* option) {
  if (!option->defchoice[0]) return std::nullopt;
  return std::string(option->defchoice);
}

}  // namespace

const PpdPaper* PpdOptions::FindPaper(const std::string& key) const {
  auto found = std::find_if(papers.begin(), papers.end(), [&](const PpdPaper& p) { return p.paper.key == key; });
  return found == papers.end() ? nullptr : &*found;
}

const DriverPage& PpdOptions::DriverPageFor(const PpdPaper* paper) const {
  if (!paper) return defaultDriverPage;
  const auto found = driverPages.find(paper->paper.key);
  return found == driverPages.end() ? defaultDriverPage : found->second;
}

bool PpdOptions::HasSource(const std::string& key) const {
  return std::any_of(sources.begin(), sources.end(), [&](const PaperSize& s) { return s.key == key; });
}

std::optional<std::pair<int, int>> ParseResolution(const std::string& value) {
  // from_chars rejects what does not fit an int, where sscanf's %d is undefined.
  const char* const end = value.data() + value.size();
  int x = 0;
  auto [next, error] = std::from_chars(value.data(), end, x);
  if (error != std::errc() || x <= 0) return std::nullopt;
  int y = x;
  if (next != end && *next == 'x') {
    const auto second = std::from_chars(next + 1, end, y);
    if (second.ec != std::errc() || y <= 0) return std::nullopt;
    next = second.ptr;
  }
  if (std::string_view(next, static_cast<std::size_t>(end - next)) != "dpi") return std::nullopt;
  return std::pair{x, y};
}

bool IsUsableResolution(int horizontalDpi, int verticalDpi) {
  constexpr int kLowestDpi = 72;
  constexpr int kHighestDpi = 9600;
  const auto usable = [](int dpi) { return dpi >= kLowestDpi && dpi <= kHighestDpi; };
  return usable(horizontalDpi) && usable(verticalDpi);
}

bool IsUsablePage(const PpdPaper& paper, int horizontalDpi, int verticalDpi) {
  constexpr double kLongestSide = 200 * 72.0;  // points; also the longest page side a PDF reader takes
  // Written so that NaN fails every comparison.
  const auto within = [](double low, double value, double high) { return value >= low && value <= high; };
  return IsUsableResolution(horizontalDpi, verticalDpi) && within(1, paper.width, kLongestSide) &&
         within(1, paper.length, kLongestSide) && within(0, paper.left, paper.width) &&
         within(0, paper.bottom, paper.length) && within(paper.left + 1, paper.right, paper.width) &&
         within(paper.bottom + 1, paper.top, paper.length);
}

namespace {

struct CupsFileCloser {
  void operator()(cups_file_t* file) const { cupsFileClose(file); }
};

PpdOptions Unusable(std::string why) {
  PpdOptions options;
  options.unusable = std::move(why);
  return options;
}

// The driver's page sizes by name: one pass, where a lookup per paper
// (ppdPageSize) would cost the square of their number.
std::unordered_map<std::string_view, const ppd_size_t*> SizesOf(const ppd_file_t* ppd) {
  std::unordered_map<std::string_view, const ppd_size_t*> sizes;
  sizes.reserve(static_cast<std::size_t>(std::max(ppd->num_sizes, 0)));
  for (int i = 0; i < ppd->num_sizes; ++i) sizes.emplace(ppd->sizes[i].name, &ppd->sizes[i]);
  return sizes;
}

PpdOptions OptionsOf(ppd_file_t* ppd) {
  const ppd_option_t* pageSize = ppdFindOption(ppd, "PageSize");
  ppdLocalize(ppd);  // the user's language where the driver has it
  ppdMarkDefaults(ppd);

  PpdOptions options;
  if (pageSize) {
    const auto sizes = SizesOf(ppd);
    for (PaperSize& paper : ChoicesOf(pageSize)) {
      const auto size = sizes.find(paper.key);
      if (size == sizes.end()) continue;
      const ppd_size_t& s = *size->second;
      options.papers.push_back({{s.width, s.length, s.left, s.bottom, s.right, s.top}, std::move(paper)});
    }
    options.defaultPaper = DefaultOf(pageSize);
  }
  // Without a page's dimensions nothing can be printed as the driver means it.
  if (options.papers.empty()) return Unusable("PPD: no paper size with its dimensions");
  if (const ppd_option_t* inputSlot = ppdFindOption(ppd, "InputSlot")) {
    options.sources = ChoicesOf(inputSlot);
    options.defaultSource = DefaultOf(inputSlot);
  }
  options.defaultDriverPage = DriverPageOf(ppd);
  // A paper's choice can set the resolution or the raster as much as its size.
  for (const PpdPaper& paper : options.papers) {
    ppdMarkOption(ppd, "PageSize", paper.paper.key.c_str());
    options.driverPages[paper.paper.key] = DriverPageOf(ppd);
  }
  return options;
}

// The paper sizes a PPD's text names, counted without reading it: the most
// lines of any one keyword for which libcups looks the size up among those
// read so far (PageSize, PaperDimension, ImageableArea). A line counts as
// libcups reads one: it starts the text or follows a CR or LF, and its
// keyword ends at any blank libcups takes between keyword and option (space,
// tab, form feed, vertical tab).
std::size_t CountPaperSizes(std::string_view text) {
  constexpr std::array<std::string_view, 3> kKeywords = {"*PageSize", "*PaperDimension", "*ImageableArea"};
  constexpr std::string_view kBlanks = " \t\f\v";
  std::array<std::size_t, kKeywords.size()> counts{};
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
      const std::string_view keyword = kKeywords[i];
      if (line.size() > keyword.size() && line.starts_with(keyword) &&
          kBlanks.find(line[keyword.size()]) != std::string_view::npos) {
        ++counts[i];
      }
    }
    start = end + 1;
  }
  return *std::max_element(counts.begin(), counts.end());
}

}  // namespace

PpdOptions ParsePpd(const std::string& text) {
  if (text.empty()) return Unusable("PPD: empty");
  // libcups looks each paper size up among those read before and grows its
  // tables one entry at a time: reading costs the square of the number of
  // papers. They are counted first.
  if (CountPaperSizes(text) > kMaxPpdPapers) {
    return Unusable("PPD: more than " + std::to_string(kMaxPpdPapers) + " paper sizes");
  }
  // libcups reads a PPD from a descriptor only; this one is in memory too.
  FileDescriptor file(memfd_create("slide-rule-ppd", MFD_CLOEXEC));
  if (file.Get() < 0) return Unusable(std::string("PPD: ") + std::strerror(errno));
  try {
    WriteAll(file.Get(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    return Unusable(std::string("PPD: ") + e.what());
  }
  if (lseek(file.Get(), 0, SEEK_SET) != 0) return Unusable(std::string("PPD: ") + std::strerror(errno));
  // The cups file takes the descriptor and closes it.
  const std::unique_ptr<cups_file_t, CupsFileCloser> stream(cupsFileOpenFd(file.Release(), "r"));
  if (!stream) return Unusable(std::string("PPD: ") + std::strerror(errno));
  const std::unique_ptr<ppd_file_t, PpdDeleter> ppd(ppdOpen2(stream.get()));
  if (!ppd) {
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    return Unusable("PPD line " + std::to_string(line) + ": " + ppdErrorString(status));
  }
  return OptionsOf(ppd.get());
}

std::shared_ptr<const PpdOptions> PpdCache::Read(CupsSession& session, const std::string& queue, int configChanged) {
  if (const auto cached = entries_.find(queue); cached != entries_.end()) {
    if (configChanged != 0 && cached->second.configChanged == configChanged) return cached->second.options;
    entries_.erase(cached);
  }
  // Asked for by IPP, which names the queue in an attribute: the scheduler
  // refuses some names in the resource of a plain GET (those with '<').
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PPD);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).c_str());
  IppAnswer answer = session.RequestWithData(request, "/", kMaxPpdBytes);
  std::shared_ptr<const PpdOptions> options;
  if (answer.tooLarge) {
    options =
        std::make_shared<const PpdOptions>(Unusable("PPD larger than " + std::to_string(kMaxPpdBytes >> 20) + " MB"));
  } else if (ippGetStatusCode(answer.response.get()) == IPP_STATUS_OK) {
    options = std::make_shared<const PpdOptions>(ParsePpd(answer.data));
  } else {
    return nullptr;  // no such queue, or one without a PPD
  }
  if (configChanged != 0) entries_[queue] = {configChanged, options};
  return options;
}

}  // namespace slide_rule
