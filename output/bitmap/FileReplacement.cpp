#include "FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "FileErrors.h"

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

  void Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = write(fd_, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw EWriteError();
      done += static_cast<std::size_t>(written);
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

void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  TemporaryFile file(path);
  file.Write(bytes);
  file.Close();
  file.RenameTo(path);
}

}  // namespace slide_rule
