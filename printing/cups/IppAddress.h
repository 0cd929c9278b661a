#pragma once
// A printer reached by its address (an ipp:// or ipps:// URI, as Linux print
// dialogs take one) rather than through a scheduler's queue: the one
// connection of a request to it, within kSchedulerDeadlineSeconds.

#include <cups/cups.h>

#include <memory>
#include <string>

#include "printing/cups/CupsSession.h"

namespace slide_rule {

// The name is a printer's address, not a queue's name.
bool IsPrinterAddress(const std::string& name);

class IppConnection {
 public:
  // Connects to the printer; throws EPrinter naming the address when it
  // cannot be reached.
  explicit IppConnection(const std::string& uri);
  IppConnection(const IppConnection&) = delete;
  IppConnection& operator=(const IppConnection&) = delete;

  http_t* Http() const { return http_.get(); }
  const std::string& Uri() const { return uri_; }
  // The path of the printer's URI, which requests are posted to.
  const std::string& Resource() const { return resource_; }
  // Throws the invalid-printer failure with the address, `cause` and detail.
  [[noreturn]] void Refuse(const std::string& cause, const std::string& detail = {}) const;

 private:
  std::string uri_;
  struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
  };
  std::string resource_;
  // Held from its making: a constructor that throws still closes it.
  std::unique_ptr<http_t, HttpCloser> http_;
};

// What the printer says of itself: every attribute, media-col-database
// among them. Throws EPrinter when it cannot be reached or answers no
// attributes.
Ipp PrinterAttributes(const std::string& uri);

}  // namespace slide_rule
