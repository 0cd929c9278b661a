/*
 * Splits a URI into fixed buffers through httpSeparateURI and copies out its parts, dropping the
 * user name.
 */
#include "printing/cups/UriParts.h"

#include <cups/http.h>

namespace slide_rule {

std::optional<UriParts> SeparateUri(const std::string& uri) {
  char scheme[32];
  char user[256];
  char host[256];
  char resource[1024];
  int port = 0;
  // Warnings rank above OK and pass, such as a missing resource; a part too long for its buffer
  // fails.
  if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                      &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  return UriParts{scheme, host, port, resource};
}

}  // namespace slide_rule
