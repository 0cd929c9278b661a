#pragma once
// What libcups keeps of a password it has sent.

#include <cups/cups.h>

#include <string>

#include "printing/access/Secret.h"

namespace slide_rule {

// libcups copies "user:password" into the connection object and encodes it
// (Base64) into the connection's authorization string, its request header
// and its write buffer, and formats both on the stack; none of its calls
// erase them. Overwrites every such copy within the connection's memory
// (libcups allocates the object in one piece) and the stack below the
// caller. `http` may be null (the connection is gone).
void WipeSentPassword(http_t* http, const std::string& user, const Secret& password);

}  // namespace slide_rule
