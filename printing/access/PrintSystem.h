#pragma once
// What the printer layer needs of the operating system's printing: the
// installed printers, their papers and default settings, and print jobs.
// The program uses the CUPS implementation; tests also use a scripted one
// that can produce the failures a real scheduler rarely shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/Canvas.h"

namespace slide_rule {

// Orientation values as the printer-access layer counts them.
inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;

// IPP print-quality values.
inline constexpr int kDraftQuality = 3;
inline constexpr int kNormalQuality = 4;
inline constexpr int kHighQuality = 5;

// One paper size of a printer's driver: the driver's key (the number that
// identifies the paper) and the name shown to the user.
struct PaperSize {
  std::string key;
  std::string name;
  bool operator==(const PaperSize&) const = default;
};

// The settings of a printer that the program reads or changes. A driver may
// lack any of them.
struct PrinterSettings {
  std::optional<int> orientation;          // kPortrait or kLandscape
  std::optional<std::string> paperSize;    // a PaperSize key
  std::optional<std::string> paperSource;  // a driver's input slot
  // IPP print-quality (kDraftQuality, ...), for a printer that offers it in
  // place of a driver's options (one reached by its address).
  std::optional<int> quality = std::nullopt;
  bool operator==(const PrinterSettings&) const = default;
};

// One open print job of one page. Destroying a job that was not submitted
// cancels it: nothing reaches the printer.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // The printable area of the page in device pixels.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // The page's canvas: solid white brush, solid black pen of width 1, font
  // pixels per inch = the printer's vertical resolution.
  virtual Canvas& PageCanvas() = 0;
  // Ends the page and hands the job to the printer's queue.
  virtual void Submit() = 0;
};

class PrintSystem {
 public:
  virtual ~PrintSystem() = default;
  // Brackets one user action (nested ones count as one). Within it the
  // system may answer every call from what it read at the action's first
  // one, so an action asks the system once; outside it, each call asks anew.
  virtual void BeginAction() {}
  virtual void EndAction() {}
  // Looks for printers that announce themselves on the network, once per
  // action: PrinterNames lists those found until the next search. It takes
  // time (a second where something answers), so only a step where the user
  // chooses a printer asks for it; finding none is no failure.
  virtual void SearchNetwork() {}
  // The installed printers that can be used, in the system's order, then
  // those the last network search found, then the printers reached by their
  // addresses so far.
  virtual std::vector<std::string> PrinterNames() = 0;
  // Why PrinterNames lists no installed printers though it lists printers
  // found on the network or reached by their addresses (their scheduler out
  // of reach): the failure's message; empty when it lists them.
  virtual std::string UnlistedCause() { return {}; }
  // The system's default printer, if it has one.
  virtual std::optional<std::string> DefaultPrinter() = 0;
  // A printer's papers in its driver's order; empty when the driver lists none.
  virtual std::vector<PaperSize> PaperSizes(const std::string& printer) = 0;
  // A printer's paper sources (input slots) as keys and names, driver's order.
  virtual std::vector<PaperSize> PaperSources(const std::string& printer) = 0;
  // The IPP print qualities a printer offers (PrinterSettings::quality), in
  // the order it lists them; empty for one whose driver's options set its
  // quality (a queue with a PPD).
  virtual std::vector<int> PrintQualities(const std::string& printer) = 0;
  // The settings a printer starts with.
  virtual PrinterSettings DefaultSettings(const std::string& printer) = 0;
  // Checks settings against the printer's driver and returns them as the
  // driver takes them (an unknown paper or source falls back to its default).
  virtual PrinterSettings Validate(const std::string& printer, const PrinterSettings& settings) = 0;
  // Starts a job of one page with the document name `title`. Throws EPrinter
  // "選択したプリンタは有効ではありません" when the printer cannot take it.
  virtual std::unique_ptr<PrintJob> StartJob(const std::string& printer, const PrinterSettings& settings,
                                             const std::string& title) = 0;
};

// One user action on a print system, for its lifetime.
class PrintAction {
 public:
  explicit PrintAction(PrintSystem& system) : system_(system) { system_.BeginAction(); }
  ~PrintAction() { system_.EndAction(); }
  PrintAction(const PrintAction&) = delete;
  PrintAction& operator=(const PrintAction&) = delete;

 private:
  PrintSystem& system_;
};

}  // namespace slide_rule
