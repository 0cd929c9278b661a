#include "printing/cups/SessionPeer.h"

#include <cstring>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsJobPage.h"

namespace slide_rule {
namespace {

const std::string kSchedulerResource = "/";

}  // namespace

SessionPeer::SessionPeer(const std::string& uri) {
  char scheme[32];
  char user[256];
  char host[256];
  char resource[1024];
  int port = 0;
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                      &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    RefuseJob(uri, kUnreachableAddressCause, "URI");
  }
  const http_encryption_t encryption =
      std::strcmp(scheme, "ipps") == 0 ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
  address_ = Address{uri, host, port, encryption, resource};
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
    why = std::strerror(httpError(http));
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
