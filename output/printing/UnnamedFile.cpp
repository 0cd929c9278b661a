/*
 * Provides scratch files that vanish once their descriptor is closed, and a holder that gives each
 * descriptor one owner. Opening picks the folder, tries a file that never has a name, then falls
 * back to a named one.
 */
#include "output/printing/UnnamedFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "output/printing/PrinterErrors.h"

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

std::string TemporaryFolder() {
  const char* folder = getenv("TMPDIR");
  struct stat status {};
  // A relative TMPDIR is passed over as well. Creating an entry in a folder takes search
  // permission besides write permission, hence X_OK.
  if (folder && folder[0] == '/' && stat(folder, &status) == 0 && S_ISDIR(status.st_mode) &&
      access(folder, W_OK | X_OK) == 0) {
    return folder;
  }
  return "/tmp";
}

std::string FolderFailure(const std::string& folder, int error) { return folder + ": " + std::strerror(error); }

FileDescriptor OpenUnnamedTemporaryFile() {
  const std::string folder = TemporaryFolder();
  FileDescriptor file(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (file.Get() >= 0) return file;
  // A file system without unnamed files: a named one, unlinked at once.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    std::string pattern = folder + "/slide-rule-print-XXXXXX";
    file = FileDescriptor(mkostemp(pattern.data(), O_CLOEXEC));
    if (file.Get() >= 0) {
      // mkostemp has written the chosen name into pattern, so this removes the file just made.
      unlink(pattern.c_str());
      return file;
    }
  }
  // The holders carry -1 here, so no close has run to overwrite errno.
  throw EPrinter(TemporaryFileMessage(FolderFailure(folder, errno)));
}

}  // namespace slide_rule
