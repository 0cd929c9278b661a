#pragma once
// Searching this process's own memory for a secret, as someone who reads a
// core dump or /proc/PID/mem would.

#include <cstdint>
#include <string>
#include <vector>

namespace slide_rule {

// Bytes to look for, held masked (each byte XOR kMask): holding them, and
// searching for them, leaves no plain copy that a search could find.
class MaskedBytes {
 public:
  static constexpr std::uint8_t kMask = 0x5A;

  void Append(std::uint8_t plain) { masked_.push_back(static_cast<std::uint8_t>(plain ^ kMask)); }
  void Append(const MaskedBytes& more) { masked_.insert(masked_.end(), more.masked_.begin(), more.masked_.end()); }
  const std::vector<std::uint8_t>& Masked() const { return masked_; }
  // Whether the size() bytes at `at` are these, unmasked one at a time: the
  // comparison makes no plain copy.
  bool IsAt(const void* at) const {
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    for (std::size_t i = 0; i < masked_.size(); ++i) {
      if ((bytes[i] ^ kMask) != masked_[i]) return false;
    }
    return true;
  }
  std::size_t size() const { return masked_.size(); }

 private:
  std::vector<std::uint8_t> masked_;
};

// The places where this process's readable memory holds the bytes, each as
// its address and mapping ("0x55d0c1a2b3c0 [heap]"). Every readable mapping
// is read through /proc/self/mem, freed and unused parts included, except
// reservations of more than a gigabyte (the sanitizers' shadow memory).
std::vector<std::string> PlacesHolding(const MaskedBytes& bytes);

}  // namespace slide_rule
