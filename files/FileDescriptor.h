#pragma once
// An open file descriptor, closed with its holder.

namespace slide_rule {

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
  // Closes now; false when the system reports a delayed write error (NFS,
  // quota) on closing. The descriptor is gone either way.
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace slide_rule
