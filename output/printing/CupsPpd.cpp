#include "output/printing/CupsPpd.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "output/printing/CupsSession.h"
#include "output/printing/UnnamedFile.h"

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

PpdOptions OptionsOf(ppd_file_t* ppd) {
  ppdLocalize(ppd);  // the user's language where the driver has it
  ppdMarkDefaults(ppd);

  PpdOptions options;
  if (const ppd_option_t* pageSize = ppdFindOption(ppd, "PageSize")) {
    for (const PaperSize& paper : ChoicesOf(pageSize)) {
      const ppd_size_t* size = ppdPageSize(ppd, paper.key.c_str());
      if (!size) continue;
      options.papers.push_back({{size->width, size->length, size->left, size->bottom, size->right, size->top}, paper});
    }
    options.defaultPaper = DefaultOf(pageSize);
  }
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

}  // namespace

std::shared_ptr<const PpdOptions> PpdCache::Read(CupsSession& session, const std::string& queue) {
  http_t* http = session.Connection();
  // In memory: a PPD is small, and a full temporary folder must not make a
  // queue look as if it had none.
  FileDescriptor file(memfd_create("slide-rule-ppd", MFD_CLOEXEC));
  if (file.Get() < 0) return nullptr;
  const auto cached = entries_.find(queue);
  httpClearFields(http);
  if (cached != entries_.end()) httpSetField(http, HTTP_FIELD_IF_MODIFIED_SINCE, httpGetDateString(cached->second.modified));
  const std::string resource = "/printers/" + queue + ".ppd";
  const CupsSession::CredentialsScope credentials(session);
  const http_status_t status = cupsGetFd(http, resource.c_str(), file.Get());
  if (status == HTTP_STATUS_NOT_MODIFIED && cached != entries_.end()) return cached->second.options;
  if (status != HTTP_STATUS_OK) {
    if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_UNAUTHORIZED ||
        status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED) {
      session.CheckReached();
    }
    if (cached != entries_.end()) entries_.erase(cached);
    return nullptr;
  }
  const time_t modified = httpGetDateTime(httpGetField(http, HTTP_FIELD_LAST_MODIFIED));

  if (lseek(file.Get(), 0, SEEK_SET) != 0) return nullptr;
  // The cups file takes the descriptor and closes it.
  cups_file_t* stream = cupsFileOpenFd(file.Release(), "r");
  if (!stream) return nullptr;
  std::unique_ptr<ppd_file_t, PpdDeleter> ppd(ppdOpen2(stream));
  cupsFileClose(stream);
  if (!ppd) return nullptr;
  auto options = std::make_shared<const PpdOptions>(OptionsOf(ppd.get()));
  if (modified > 0) entries_[queue] = {modified, options};
  return options;
}

}  // namespace slide_rule
