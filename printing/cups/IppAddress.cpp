/*
 * Tells a printer's address from a queue name by its URI scheme, and fetches a printer's
 * attributes over its session, handing an error status to RefuseJob.
 */
#include "printing/cups/IppAddress.h"

#include <iterator>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"

namespace slide_rule {

bool IsPrinterAddress(const std::string& name) { return name.rfind("ipp://", 0) == 0 || name.rfind("ipps://", 0) == 0; }

Ipp PrinterAttributes(CupsSession& session) {
  const std::string uri = session.Name();
  // IPP leaves media-col-database out of "all", so it is named as well; ReadPapers finds the
  // papers there.
  static const char* const kAttributes[] = {"all", "media-col-database"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  Ipp response = session.Request(request, session.Resource());
  // Success codes run up to this one, so an answer that merely ignored some requested attributes
  // still passes.
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    RefuseJob(uri, kNoPrinterAnswerCause, ippErrorString(ippGetStatusCode(response.get())));
  }
  return response;
}

}  // namespace slide_rule
