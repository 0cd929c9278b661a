/*
 * Passes ownership on through Release, which leaves -1 behind so that the old holder's destructor
 * closes nothing.
 */
#include "files/FileDescriptor.h"

#include <unistd.h>

namespace slide_rule {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

int FileDescriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

// With nothing held, this is close(-1), which fails, so the result is false.
bool FileDescriptor::Close() { return close(Release()) == 0; }

}  // namespace slide_rule
