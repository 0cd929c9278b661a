#include "output/bitmap/FileReplacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "output/bitmap/FileErrors.h"

namespace slide_rule {
namespace {

// The temporary file: closed and, unless kept, removed when it goes out of scope.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& finalPath) {
    const std::filesystem::path pattern =
        finalPath.parent_path() / ("." + finalPath.filename().string() + ".XXXXXX");
    std::string name = pattern.string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    fd_ = mkstemp(buffer.data());
    if (fd_ < 0) throw EFCreateError(finalPath.filename().string());
    path_ = buffer.data();
    // mkstemp creates 0600; a file of the program gets the usual mode under the umask.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!kept_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Gathers up to IOV_MAX pieces per system call; a write that stops early
  // is continued where it stopped, one that writes nothing is an error.
  void Write(FilePieces pieces) {
    std::vector<iovec> pending;
    pending.reserve(pieces.size());
    for (const auto& piece : pieces) {
      if (!piece.empty()) pending.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    }
    std::size_t next = 0;
    while (next < pending.size()) {
      const int count = static_cast<int>(std::min<std::size_t>(pending.size() - next, IOV_MAX));
      ssize_t written = writev(fd_, &pending[next], count);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw EWriteError();
      while (written > 0) {
        iovec& piece = pending[next];
        const std::size_t used = std::min(static_cast<std::size_t>(written), piece.iov_len);
        piece.iov_base = static_cast<std::uint8_t*>(piece.iov_base) + used;
        piece.iov_len -= used;
        written -= static_cast<ssize_t>(used);
        if (piece.iov_len == 0) ++next;
      }
    }
  }

  // Closing can report a delayed write error (NFS, quota); it counts as a short write.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) throw EWriteError();
  }

  void RenameTo(const std::filesystem::path& finalPath) {
    if (rename(path_.c_str(), finalPath.c_str()) != 0) throw EFCreateError(finalPath.filename().string());
    kept_ = true;
  }

 private:
  int fd_ = -1;
  std::string path_;
  bool kept_ = false;
};

}  // namespace

void ReplaceFile(const std::filesystem::path& path, FilePieces pieces) {
  TemporaryFile file(path);
  file.Write(pieces);
  file.Close();
  file.RenameTo(path);
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> pieces[] = {bytes};
  ReplaceFile(path, pieces);
}

}  // namespace slide_rule
