#include "printing/cups/SessionPeer.h"

#include <cerrno>
#include <cstring>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"
#include "printing/cups/UriParts.h"

namespace slide_rule {
namespace {

const std::string kSchedulerResource = "/";

}  // namespace

SessionPeer::SessionPeer(const std::string& uri) {
  const std::optional<UriParts> parts = SeparateUri(uri);
  if (!parts) RefuseJob(uri, kUnreachableAddressCause, "URI");
  const http_encryption_t encryption = parts->scheme == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
  address_ = Address{uri, parts->host, parts->port, encryption, parts->resource};
}

http_t* SessionPeer::Connect(int milliseconds, std::string& why) const {
  // Made without connecting (the host is looked up), then connected: the
  // connection keeps the system's reason when it cannot be made.
  http_t* http = address_ ? httpConnect2(address_->host.c_str(), address_->port, nullptr, AF_UNSPEC,
                                         address_->encryption, 1, 0, nullptr)
                          : httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
  if (!http) {
    why = address_ ? address_->host : cupsServer();
    return nullptr;
  }
  if (httpReconnect2(http, milliseconds, nullptr) != 0) {
    // libcups gives EHOSTDOWN when every attempt failed, for a refused
    // connection to a host that is up too: no reason rather than a wrong one.
    const int error = httpError(http);
    if (error != EHOSTDOWN) why = std::strerror(error);
    httpClose(http);
    return nullptr;
  }
  return http;
}

std::string SessionPeer::Name() const { return address_ ? address_->uri : cupsServer(); }

const std::string& SessionPeer::Resource() const { return address_ ? address_->resource : kSchedulerResource; }

void SessionPeer::Unreachable(const std::string& detail) const {
  if (address_) RefuseJob(address_->uri, kUnreachableAddressCause, detail);
  throw EPrinter(UnreachableServerMessage(Name()));
}

void SessionPeer::AuthenticationFailed() const {
  if (address_) RefuseJob(address_->uri, kPrinterAuthenticationCause);
  throw EPrinter(AuthenticationFailedMessage(Name()));
}

}  // namespace slide_rule
