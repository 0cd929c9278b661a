#pragma once
// An IPP address taken apart as libcups reads it, percent-encoding undone.

#include <optional>
#include <string>

namespace slide_rule {

struct UriParts {
  std::string scheme;
  std::string host;
  int port = 0;
  std::string resource;
};

// None for what libcups does not read as a URI.
std::optional<UriParts> SeparateUri(const std::string& uri);

}  // namespace slide_rule
