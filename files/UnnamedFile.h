#pragma once
// Unnamed files: a file in a folder that has no name from the start, so
// nothing is left behind however the process ends.

#include <sys/types.h>

#include <stdexcept>
#include <string>

#include "files/FileDescriptor.h"

namespace slide_rule {

// A new file without a name in the folder open as `folderFd`, with `flags`
// (O_RDWR or O_WRONLY, and more) and `mode` under the umask. On failure the
// holder is empty and errno says why; see NoUnnamedFiles.
FileDescriptor OpenUnnamedFile(int folderFd, int flags, mode_t mode);

// Whether `error` from OpenUnnamedFile means the folder's filesystem cannot
// make unnamed files, rather than that this file cannot be made.
bool NoUnnamedFiles(int error);

// $TMPDIR when it names a folder this process can write into, else /tmp.
std::string TemporaryFolder();

// The system's reason for errno `error`, after the folder it concerns.
std::string FolderFailure(const std::string& folder, int error);

// A temporary file could not be made; what() is FolderFailure's.
class TemporaryFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new empty file for reading and writing in TemporaryFolder(), without a
// name (a named one removed at once where the filesystem has no unnamed
// files). Throws TemporaryFileError when it cannot be made.
FileDescriptor OpenUnnamedTemporaryFile();

}  // namespace slide_rule
