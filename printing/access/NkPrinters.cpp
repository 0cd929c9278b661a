/*
 * Answers questions about the current printer and passes jobs to one TPrinter, holding settings
 * back in a private copy until they are applied. Pending makes that copy and stamps it with the
 * printer's generation; once the generation moves on, the copy is stale and is dropped.
 * SetOrientation edits the copy and the getters read it, so they show a change before it is
 * applied. The job calls leave the copy alone, so ApplySettings has to come before BeginDoc for a
 * change to count.
 */
#include "printing/access/NkPrinters.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "printing/access/NkAssert.h"
#include "printing/access/Printer.h"

namespace slide_rule {

TNkPrinter::TNkPrinter(TPrinter& printer) : printer_(printer) {}

PrintSystem& TNkPrinter::System() { return printer_.System(); }

void TNkPrinter::CheckNoPrinter() {
  if (printer_.System().PrinterNames().empty()) throw ENkPrinterNoPrinter("TNkPrinter.CheckNoPrinter: No Printer");
}

PrinterSettings& TNkPrinter::Pending() {
  printer_.PrinterName();  // chooses the default at first use
  // A change not yet applied is lost with the stale copy, as it was asked for under an earlier
  // choice of printer.
  if (pending_ && pendingGeneration_ != printer_.Generation()) DropPendingSettings();
  if (!pending_) {
    pending_ = printer_.Settings();
    pendingGeneration_ = printer_.Generation();
    pendingChanged_ = false;
  }
  NK_ASSERT(pendingGeneration_ == printer_.Generation());
  return *pending_;
}

void TNkPrinter::SetOrientation(int orientation) {
  CheckNoPrinter();
  PrinterSettings& settings = Pending();
  if (!settings.orientation) throw ENkPrinterNotSupported("TNkPrinter.SetOrientation: Orientation is not Supported");
  // Asking for the value already held leaves the flag as it was, so with nothing else changed
  // ApplySettings returns at once.
  if (*settings.orientation != orientation) {
    settings.orientation = orientation;
    pendingChanged_ = true;
  }
}

void TNkPrinter::ApplySettings() {
  if (!pendingChanged_) return;
  // A copy made for a printer that is no longer current is not applied.
  printer_.PrinterName();
  if (pendingGeneration_ != printer_.Generation()) {
    DropPendingSettings();
    return;
  }
  NK_ASSERT(pending_.has_value());
  printer_.ApplySettings(*pending_);
  // The next job must see the orientation that was asked for; a driver that
  // drops it would print the sheet on a page of the wrong shape.
  NK_ASSERT(printer_.Settings().orientation == pending_->orientation);
  // Reached only when both steps above succeed; if one throws, the copy stays pending and the next
  // call tries again.
  DropPendingSettings();
}

int TNkPrinter::GetOrientation() {
  CheckNoPrinter();
  const PrinterSettings& settings = Pending();
  if (!settings.orientation) throw ENkPrinterNotSupported("TNkPrinter.GetOrientation: Orientation is not Supported");
  // Any stored value but kPortrait reads as landscape.
  return *settings.orientation == kPortrait ? kPortrait : kLandscape;
}

int TNkPrinter::GetIndex() {
  CheckNoPrinter();
  const std::string current = printer_.PrinterName();
  const std::vector<std::string> names = printer_.System().PrinterNames();
  const auto found = std::find(names.begin(), names.end(), current);
  if (found == names.end()) throw ENkPrinterIllegalIndex("TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal");
  const auto index = found - names.begin();
  NK_ASSERT(names[static_cast<std::size_t>(index)] == current);
  return static_cast<int>(index);
}

const std::vector<std::string>& TNkPrinter::PrinterNames() {
  CheckNoPrinter();
  // The caller gets a reference to this member, so the next call overwrites the list it holds.
  printerNames_ = printer_.System().PrinterNames();
  return printerNames_;
}

std::vector<PaperSize> TNkPrinter::CurrentPapers(const char* where) {
  CheckNoPrinter();
  const PrinterSettings& settings = Pending();
  if (!settings.paperSize) throw ENkPrinterNotSupported(std::string(where) + ": PaperSize is not Supported");
  std::vector<PaperSize> papers = printer_.System().PaperSizes(printer_.PrinterName());
  if (papers.empty()) throw ENkPrinterNoInfo(std::string(where) + ": No Papersize Info Available");
  return papers;
}

int TNkPrinter::GetPaperSizeIndex() {
  const std::vector<PaperSize> papers = CurrentPapers("TNkPrinter.GetPaperSizeIndex");
  // Safe to dereference only after CurrentPapers, which fills the pending copy and throws if it
  // has no paper size.
  const std::string& current = *pending_->paperSize;
  const auto found =
      std::find_if(papers.begin(), papers.end(), [&](const PaperSize& paper) { return paper.key == current; });
  if (found == papers.end()) throw ENKPrinterPaperSizeError("TNkPrinter.GetPaperSizeIndex: Cannot Get Paper Index");
  // Counts from 0 in the order GetPaperSizeNames lists the papers, as both take CurrentPapers
  // unfiltered: a key matching the third paper gives 2.
  return static_cast<int>(found - papers.begin());
}

const std::vector<std::string>& TNkPrinter::GetPaperSizeNames() {
  const std::vector<PaperSize> papers = CurrentPapers("TNkPrinter.GetPaperSizeNames");
  paperNames_.clear();
  for (const PaperSize& paper : papers) paperNames_.push_back(paper.name);
  return paperNames_;
}

void TNkPrinter::BeginDoc(const std::string& title) {
  printer_.Title = title;
  printer_.BeginDoc();
}

std::pair<int, int> TNkPrinter::PageSize() {
  CheckNoPrinter();
  return {printer_.PageWidth(), printer_.PageHeight()};
}

Canvas& TNkPrinter::PrinterCanvas() { return printer_.GetCanvas(); }

void TNkPrinter::EndDoc() { printer_.EndDoc(); }

void TNkPrinter::AbortDoc() { printer_.Abort(); }

// The generation stamp may stay behind, since Pending writes a new one with the next copy and
// ApplySettings reads it only while a change is pending.
void TNkPrinter::DropPendingSettings() {
  pending_.reset();
  pendingChanged_ = false;
}

NkPrinterInstance::NkPrinterInstance(std::unique_ptr<PrintSystem> system)
    : printer_(std::make_unique<TPrinter>(std::move(system))), access_(std::make_unique<TNkPrinter>(*printer_)) {}

NkPrinterInstance::~NkPrinterInstance() = default;

}  // namespace slide_rule
