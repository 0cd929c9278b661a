/*
 * Makes scratch files that have no name, or lose it right after creation, so the kernel frees them
 * once the last descriptor closes. The opener reports failure through errno.
 * OpenUnnamedTemporaryFile reads that to choose between a named fallback and an exception, so
 * nothing that changes errno may come between a failed open and its check.
 */
#include "files/UnnamedFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slide_rule {

FileDescriptor OpenUnnamedFile(int folderFd, int flags, mode_t mode) {
  return FileDescriptor(openat(folderFd, ".", O_TMPFILE | O_CLOEXEC | flags, mode));
}

// Filesystems without unnamed files say so in one of these ways.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

std::string TemporaryFolder() {
  const char* folder = getenv("TMPDIR");
  struct stat status {};
  if (folder && folder[0] == '/' && stat(folder, &status) == 0 && S_ISDIR(status.st_mode) &&
      access(folder, W_OK | X_OK) == 0) {
    return folder;
  }
  return "/tmp";
}

std::string FolderFailure(const std::string& folder, int error) { return folder + ": " + std::strerror(error); }

FileDescriptor OpenUnnamedTemporaryFile() {
  const std::string folder = TemporaryFolder();
  const FileDescriptor folderFd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.Get() < 0) throw TemporaryFileError(FolderFailure(folder, errno));
  FileDescriptor file = OpenUnnamedFile(folderFd.Get(), O_RDWR, S_IRUSR | S_IWUSR);
  if (file.Get() >= 0) return file;
  if (NoUnnamedFiles(errno)) {
    std::string pattern = folder + "/slide-rule-print-XXXXXX";
    // mkostemp writes the chosen name into pattern, so the unlink below removes exactly that file,
    // while the open descriptor keeps it usable.
    file = FileDescriptor(mkostemp(pattern.data(), O_CLOEXEC));
    if (file.Get() >= 0) {
      unlink(pattern.c_str());
      return file;
    }
  }
  throw TemporaryFileError(FolderFailure(folder, errno));
}

}  // namespace slide_rule
