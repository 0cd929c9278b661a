#include "bench/sheet/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's own allocator under its internal names: the definitions below
// take the place of malloc and its kin for the whole benchmark binary, Qt's
// and FreeType's allocations included, and pass each call on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

void* Taken(void* block) {
  if (block == nullptr) return block;
  const std::size_t now = held += malloc_usable_size(block);
  std::size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block;
}

void Given(void* block) {
  if (block != nullptr) held -= malloc_usable_size(block);
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) { return Taken(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Taken(__libc_calloc(count, size)); }
void* realloc(void* block, std::size_t size) {
  const std::size_t before = block != nullptr ? malloc_usable_size(block) : 0;
  void* moved = __libc_realloc(block, size);
  if (moved == nullptr && size != 0) return nullptr;  // the old block stays
  held -= before;
  return Taken(moved);
}
void free(void* block) {
  Given(block);
  __libc_free(block);
}
void* memalign(std::size_t align, std::size_t size) { return Taken(__libc_memalign(align, size)); }
void* aligned_alloc(std::size_t align, std::size_t size) { return Taken(__libc_memalign(align, size)); }
int posix_memalign(void** block, std::size_t align, std::size_t size) {
  void* taken = Taken(__libc_memalign(align, size));
  if (taken == nullptr) return ENOMEM;
  *block = taken;
  return 0;
}
}

namespace slide_rule {

void ResetHeapPeak() {
  base = held.load();
  peak = base.load();
}

std::size_t HeapPeakBytes() { return peak.load() - base.load(); }

}  // namespace slide_rule
