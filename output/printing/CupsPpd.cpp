#include "output/printing/CupsPpd.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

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

bool PpdOptions::HasSource(const std::string& key) const {
  return std::any_of(sources.begin(), sources.end(), [&](const PaperSize& s) { return s.key == key; });
}

std::optional<std::pair<int, int>> ParseResolution(const std::string& value) {
  int x = 0;
  int y = 0;
  char unit[8] = {};
  const bool twoValues = std::sscanf(value.c_str(), "%dx%d%7s", &x, &y, unit) == 3;
  if (!twoValues) {
    if (std::sscanf(value.c_str(), "%d%7s", &x, unit) != 2) return std::nullopt;
    y = x;
  }
  if (std::string(unit) != "dpi" || x <= 0 || y <= 0) return std::nullopt;
  return std::pair{x, y};
}

std::optional<PpdOptions> ReadQueuePpd(const std::string& queue) {
  char path[1024] = "";
  time_t modified = 0;
  if (cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, path, sizeof path) != HTTP_STATUS_OK) {
    return std::nullopt;
  }
  std::unique_ptr<ppd_file_t, PpdDeleter> ppd(ppdOpenFile(path));
  unlink(path);
  if (!ppd) return std::nullopt;
  ppdLocalize(ppd.get());  // the user's language where the driver has it
  ppdMarkDefaults(ppd.get());

  PpdOptions options;
  if (const ppd_option_t* pageSize = ppdFindOption(ppd.get(), "PageSize")) {
    for (const PaperSize& paper : ChoicesOf(pageSize)) {
      const ppd_size_t* size = ppdPageSize(ppd.get(), paper.key.c_str());
      if (!size) continue;
      options.papers.push_back({paper, size->width, size->length, size->left, size->bottom, size->right, size->top});
    }
    options.defaultPaper = DefaultOf(pageSize);
  }
  if (const ppd_option_t* inputSlot = ppdFindOption(ppd.get(), "InputSlot")) {
    options.sources = ChoicesOf(inputSlot);
    options.defaultSource = DefaultOf(inputSlot);
  }
  const ppd_choice_t* resolution = ppdFindMarkedChoice(ppd.get(), "Resolution");
  const ppd_attr_t* defaultResolution = ppdFindAttr(ppd.get(), "DefaultResolution", nullptr);
  std::optional<std::pair<int, int>> dpi;
  if (resolution) dpi = ParseResolution(resolution->choice);
  if (!dpi && defaultResolution && defaultResolution->value) dpi = ParseResolution(defaultResolution->value);
  if (dpi) {
    options.horizontalDpi = dpi->first;
    options.verticalDpi = dpi->second;
  }
  return options;
}

}  // namespace slide_rule
