#include "printing/cups/IppAddress.h"

#include <cstring>
#include <iterator>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/UriParts.h"

namespace slide_rule {
namespace {

// A wait that reaches the deadline ends the request.
int GiveUp(http_t*, void*) { return 0; }

}  // namespace

bool IsPrinterAddress(const std::string& name) { return name.rfind("ipp://", 0) == 0 || name.rfind("ipps://", 0) == 0; }

IppConnection::IppConnection(const std::string& uri) : uri_(uri) {
  const std::optional<UriParts> parts = SeparateUri(uri);
  if (!parts) Refuse(kUnreachableAddressCause, "URI");
  resource_ = parts->resource;
  const http_encryption_t encryption = parts->scheme == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
  // Made without connecting (the host is looked up), then connected: the
  // connection keeps the system's reason when it cannot be made.
  http_.reset(httpConnect2(parts->host.c_str(), parts->port, nullptr, AF_UNSPEC, encryption, 1, 0, nullptr));
  if (!http_) Refuse(kUnreachableAddressCause, parts->host);
  int cancel = 0;
  if (httpReconnect2(http_.get(), kSchedulerDeadlineSeconds * 1000, &cancel) != 0) {
    Refuse(kUnreachableAddressCause, std::strerror(httpError(http_.get())));
  }
  httpSetTimeout(http_.get(), kSchedulerDeadlineSeconds, GiveUp, nullptr);
}

void IppConnection::Refuse(const std::string& cause, const std::string& detail) const {
  RefuseJob(uri_, cause, detail);
}

Ipp PrinterAttributes(const std::string& uri) {
  const IppConnection printer(uri);
  static const char* const kAttributes[] = {"all", "media-col-database"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  Ipp response(cupsDoRequest(printer.Http(), request, printer.Resource().c_str()));
  if (!response) printer.Refuse(kUnreachableAddressCause, cupsLastErrorString());
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
    printer.Refuse(kNoPrinterAnswerCause, ippErrorString(ippGetStatusCode(response.get())));
  }
  return response;
}

}  // namespace slide_rule
