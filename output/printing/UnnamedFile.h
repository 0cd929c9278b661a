#pragma once
// Unnamed temporary files: a file in the temporary folder that has no name
// from the start, so nothing is left behind however the process ends.

#include <string>

namespace slide_rule {

// An open file descriptor, closed with its holder.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  // Hands the descriptor over; the holder no longer closes it.
  int Release();

 private:
  int fd_ = -1;
};

// $TMPDIR when it names a folder this process can write into, else /tmp.
std::string TemporaryFolder();

// A new empty file for reading and writing in TemporaryFolder(), without a
// name. Throws EPrinter with TemporaryFileMessage when it cannot be made.
FileDescriptor OpenUnnamedTemporaryFile();

// The system's reason for errno `error`, after the folder it concerns.
std::string FolderFailure(const std::string& folder, int error);

}  // namespace slide_rule
