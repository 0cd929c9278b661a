/*
 * Scans this process's own memory for a byte sequence that stays masked throughout. The mappings
 * come from /proc/self/maps, each is read in chunks through /proc/self/mem, and a hit is returned
 * as its address and mapping name. An empty needle finds nothing. If the memory cannot be opened,
 * the result holds one message instead, so a test expecting no places fails rather than passes.
 */
#include "tests/support/ProcessMemory.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace slide_rule {
namespace {

// A mapping of exactly this size is still read; only larger ones are skipped.
constexpr std::uint64_t kLargestMapping = std::uint64_t{1} << 30;
constexpr std::size_t kChunk = std::size_t{1} << 20;

struct Mapping {
  std::uint64_t start;
  std::uint64_t end;
  std::string name;
};

std::vector<Mapping> ReadableMappings() {
  std::vector<Mapping> mappings;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, name;
    fields >> range >> permissions >> offset >> device >> inode;
    // Takes the rest of the line, since a path may contain spaces. An anonymous mapping has
    // nothing here and leaves the name empty.
    std::getline(fields >> std::ws, name);
    Mapping mapping{};
    // The end is exclusive: "00400000-00452000" gives 0x52000 bytes from 0x400000.
    if (std::sscanf(range.c_str(), "%" SCNx64 "-%" SCNx64, &mapping.start, &mapping.end) != 2) continue;
    if (permissions.empty() || permissions[0] != 'r' || mapping.end - mapping.start > kLargestMapping) continue;
    mapping.name = name.empty() ? "[anonymous]" : name;
    mappings.push_back(mapping);
  }
  return mappings;
}

std::string Place(std::uint64_t address, const std::string& mapping) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIx64 " ", address);
  return text + mapping;
}

}  // namespace

std::vector<std::string> PlacesHolding(const MaskedBytes& bytes) {
  std::vector<std::string> places;
  const std::vector<std::uint8_t>& needle = bytes.Masked();
  if (needle.empty()) return places;
  const int memory = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  if (memory < 0) return {"/proc/self/mem cannot be read"};
  // Chunks overlap by the needle's length, so no place falls between two.
  std::vector<std::uint8_t> chunk(kChunk + needle.size());
  for (const Mapping& mapping : ReadableMappings()) {
    for (std::uint64_t at = mapping.start; at < mapping.end; at += kChunk) {
      // Reads one byte less than the needle's length beyond the step: with 16 bytes, 1048591 for a
      // step of 1048576. A match starting at kChunk or later is left to the next read, so it is
      // reported once.
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size() - 1, mapping.end - at));
      const ssize_t got = pread(memory, chunk.data(), wanted, static_cast<off_t>(at));
      if (got <= 0) break;  // [vvar] and the like cannot be read
      const std::size_t size = static_cast<std::size_t>(got);
      for (std::size_t offset = 0; offset + needle.size() <= size && offset < kChunk; ++offset) {
        // Only the first byte is unmasked for the quick search; IsAt compares the rest.
        const void* next = memchr(chunk.data() + offset, needle[0] ^ MaskedBytes::kMask, size - offset);
        if (!next) break;
        offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - chunk.data());
        // Checked again because memchr may have jumped past the loop's bounds, where IsAt would
        // read beyond the bytes just received.
        if (offset < kChunk && offset + needle.size() <= size && bytes.IsAt(chunk.data() + offset)) {
          places.push_back(Place(at + offset, mapping.name));
        }
      }
    }
  }
  close(memory);
  // What was read may hold a copy found; the next search must not find it here.
  explicit_bzero(chunk.data(), chunk.size());
  return places;
}

}  // namespace slide_rule
