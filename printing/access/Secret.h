#pragma once
// A password held in memory, wiped wherever this holder kept it.

#include <string.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace slide_rule {

// The bytes of a secret. A holder wipes its whole buffer when it is
// destroyed, assigned to or moved from, so no copy it made outlives it; a
// copy of it is a holder of its own, wiped alike.
class Secret {
 public:
  Secret() = default;
  // Implicit, as for a string literal.
  Secret(const char* text) : text_(text) {}  // NOLINT(google-explicit-constructor)
  Secret(const char* data, std::size_t size) : text_(data, size) {}
  Secret(const Secret& other) : text_(other.text_) {}
  Secret(Secret&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }
  Secret& operator=(const Secret& other) {
    if (this != &other) {
      Wipe();
      text_ = other.text_;
    }
    return *this;
  }
  Secret& operator=(Secret&& other) noexcept {
    if (this != &other) {
      Wipe();
      text_ = std::move(other.text_);
      other.Wipe();
    }
    return *this;
  }
  ~Secret() { Wipe(); }

  std::string_view View() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }

 private:
  // Up to the capacity: a moved or shortened string keeps bytes past its end.
  void Wipe() noexcept {
    text_.resize(text_.capacity());
    explicit_bzero(text_.data(), text_.size());
    text_.clear();
  }

  std::string text_;
};

}  // namespace slide_rule
