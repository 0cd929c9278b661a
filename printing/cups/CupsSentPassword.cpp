#include "printing/cups/CupsSentPassword.h"

#include <malloc.h>
#include <string.h>

#include <string_view>
#include <vector>

namespace slide_rule {
namespace {

// Deeper than libcups's calls go under one of ours (it reads and formats
// header lines in locals of 32 and 64 KB).
constexpr std::size_t kStackBytes = 256 * 1024;

// Bytes wiped when they go.
class WipedBytes {
 public:
  explicit WipedBytes(std::size_t size) : bytes_(size) {}
  ~WipedBytes() { explicit_bzero(bytes_.data(), bytes_.size()); }
  WipedBytes(const WipedBytes&) = delete;
  WipedBytes& operator=(const WipedBytes&) = delete;

  char* data() { return bytes_.data(); }
  std::string_view View(std::size_t size) const { return {bytes_.data(), size}; }

 private:
  std::vector<char> bytes_;
};

void WipeEvery(char* begin, std::size_t size, std::string_view copy) {
  char* const end = begin + size;
  for (char* at = begin; static_cast<std::size_t>(end - at) >= copy.size(); at += copy.size()) {
    at = static_cast<char*>(memmem(at, static_cast<std::size_t>(end - at), copy.data(), copy.size()));
    if (!at) return;
    explicit_bzero(at, copy.size());
  }
}

[[gnu::noinline]] void WipeStackBelow() {
  char area[kStackBytes];
  explicit_bzero(area, sizeof area);
}

}  // namespace

void WipeSentPassword(http_t* http, const std::string& user, const Secret& password) {
  if (http && !password.empty()) {
    // "user:password" as libcups keeps it, with its end, whole (so that
    // libcups asks afresh next time) and without the first letter, which is
    // all libcups clears of it and of the authorization string; and the
    // Base64 of it.
    const std::size_t joined = user.size() + 1 + password.View().size();
    WipedBytes userPassword(joined + 1);
    user.copy(userPassword.data(), user.size());
    userPassword.data()[user.size()] = ':';
    password.View().copy(userPassword.data() + user.size() + 1, password.View().size());
    WipedBytes base64(joined * 4 / 3 + 8);
    httpEncode64_2(base64.data(), static_cast<int>(joined * 4 / 3 + 8), userPassword.data(), static_cast<int>(joined));
    auto* object = static_cast<char*>(static_cast<void*>(http));
    const std::size_t size = malloc_usable_size(http);
    WipeEvery(object, size, userPassword.View(joined + 1));
    WipeEvery(object, size, userPassword.View(joined + 1).substr(1));
    WipeEvery(object, size, base64.View(strlen(base64.data())));
  }
  WipeStackBelow();
}

}  // namespace slide_rule
