#pragma once
// What a job prints on, from the device model (a queue's PPD, or the
// attributes of a printer reached by its address): the settings checked
// against it, the paper, and the page on the device's grid; or the refusal
// with its cause.

#include <memory>
#include <string>

#include "printing/access/PrintSystem.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPpd.h"
#include "printing/cups/CupsPrintJob.h"
#include "printing/cups/IppDevice.h"
#include "printing/cups/IppRasterJob.h"

namespace slide_rule {

using Ppd = std::shared_ptr<const PpdOptions>;

// `settings` against the model, as it takes them: an unknown paper or source
// gives way to the default's.
PrinterSettings Checked(const PrinterSettings& settings, const PrinterSettings& defaults, const Ppd& ppd);

// Throws the invalid-printer failure with the queue (or address), the cause
// and its detail.
[[noreturn]] void RefuseJob(const std::string& queue, const std::string& cause, const std::string& detail = {});

// The paper a job prints on: the one asked for, which the queue must still
// have, or the queue's default; none for a queue without papers.
const PpdPaper* JobPaper(const std::string& queue, const Ppd& ppd, const PrinterSettings& asked,
                         const PrinterSettings& checked);

// The job's page on the paper; throws when the PPD (or the printer's
// attributes: `unusableCause`) describes no page that can be printed, or
// the device's resolutions share no grid to draw on.
JobPage PageOf(const std::string& queue, const Ppd& ppd, const PpdPaper* paper, int orientation,
               const char* unusableCause = kUnusablePpdCause);

// A printer reached by its address: the settings it starts with (portrait,
// its default paper, source and quality), and settings as it takes them.
PrinterSettings AddressDefaults(const IppDevice& device);
PrinterSettings AddressChecked(const IppDevice& device, const PrinterSettings& settings);

// Its job as asked (or that of a queue without a PPD on such a printer,
// named `printer` in failures): the paper, quality and source, the device's
// resolution for that quality and its raster; throws EPrinter with the cause
// when the printer's attributes make no page to print.
IppJobSetup AddressJob(const std::string& printer, const std::string& title, const IppDevice& device,
                       const PrinterSettings& asked);

}  // namespace slide_rule
