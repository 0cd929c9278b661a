#include "files/FileReplacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "files/FileErrors.h"
#include "files/FileReplacementCleanup.h"
#include "files/UnnamedFile.h"

namespace slide_rule {
namespace {

// SIGXFSZ ignored for the holder's lifetime: a write beyond the file-size
// limit then fails with EFBIG, which is reported, instead of ending the
// process without a word.
class IgnoredFileSizeSignal {
 public:
  IgnoredFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
  }
  ~IgnoredFileSizeSignal() { sigaction(SIGXFSZ, &previous_, nullptr); }
  IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
  IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

 private:
  struct sigaction previous_ {};
};

// The directory that holds the final name, and the checks on what stands under it.
class TargetDirectory {
 public:
  explicit TargetDirectory(const std::filesystem::path& path)
      : shownName_(path.lexically_normal().string()),  // "./a.bmp" is told as "a.bmp"
        name_(path.filename().string()),
        fd_(open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_.Get() < 0 || name_.empty() || name_ == "." || name_ == "..") Refuse();
  }

  int fd() const { return fd_.Get(); }
  const std::string& name() const { return name_; }
  [[noreturn]] void Refuse() const { throw EFCreateError(shownName_); }
  [[noreturn]] void FailWrite(int error) const { throw EWriteError(shownName_, error); }

  // What stands under the final name (a regular file, or a link, which is
  // itself replaced), none when nothing does; refuses what may not be
  // replaced, as cp refuses to overwrite it.
  std::optional<struct stat> CheckFinalName() const {
    struct stat status {};
    if (fstatat(fd(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return std::nullopt;
      Refuse();
    }
    if (S_ISLNK(status.st_mode)) return status;
    if (!S_ISREG(status.st_mode) || faccessat(fd(), name_.c_str(), W_OK, AT_EACCESS) != 0) Refuse();
    return status;
  }

  // A fresh hidden name beside the final one, short enough for any final name.
  std::string TemporaryName() const {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) Refuse();
    std::string name = "." + name_.substr(0, NAME_MAX - 16) + ".";
    for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
  }

 private:
  std::string shownName_;
  std::string name_;
  FileDescriptor fd_;
};

// The contents under way: unnamed, or under a temporary name that is removed
// unless the file reaches its final name.
class TemporaryFile {
 public:
  // A new file gets 0666 under the umask; one that replaces a regular file
  // gets that file's permissions (see KeepOwnerAndMode), never more meanwhile.
  TemporaryFile(const TargetDirectory& directory, TemporaryFiles kind, const std::optional<struct stat>& replaced)
      : directory_(directory) {
    const bool keep = replaced && S_ISREG(replaced->st_mode);
    const mode_t mode = keep ? replaced->st_mode & 0777 : 0666;
    Open(kind, mode);
    if (keep) KeepOwnerAndMode(*replaced);
  }
  ~TemporaryFile() {
    fd_.reset();
    if (!name_.empty()) unlinkat(directory_.fd(), name_.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_->Get(); }

  // Puts the complete file under the final name. An unnamed file that has
  // nothing to replace is linked there directly and never has another name.
  void Install(bool finalNameTaken) {
    const std::string& finalName = directory_.name();
    if (name_.empty() && !finalNameTaken) {
      if (Link(finalName)) {
        CloseOrRemove(finalName);
        return;
      }
      if (errno != EEXIST) directory_.Refuse();
      directory_.CheckFinalName();  // taken meanwhile
    }
    if (name_.empty()) LinkUnderTemporaryName();
    if (!fd_->Close()) directory_.FailWrite(errno);
    if (renameat(directory_.fd(), name_.c_str(), directory_.fd(), finalName.c_str()) != 0) directory_.Refuse();
    Unname();
  }

 private:
  void Open(TemporaryFiles kind, mode_t mode) {
    if (kind == TemporaryFiles::Unnamed) {
      fd_.emplace(OpenUnnamedFile(directory_.fd(), O_WRONLY, mode));
      if (fd_->Get() >= 0) return;
      if (!NoUnnamedFiles(errno)) directory_.Refuse();
      fd_.reset();
    }
    for (int attempt = 0; attempt < 100 && !fd_; ++attempt) {
      Name(directory_.TemporaryName());
      fd_.emplace(openat(directory_.fd(), name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
      if (fd_->Get() >= 0) break;
      const int error = errno;
      Unname();
      fd_.reset();
      if (error != EEXIST) break;
    }
    if (!fd_) directory_.Refuse();
  }

  // As an editor keeps a file it saves: the replaced file's owner and group
  // where this user may give them (root may; others keep their own user and
  // may keep a group they belong to) and its permission bits, whatever the
  // umask. Where the group could not be kept, the new group gets only what
  // others had, so that no one reads what they could not read before.
  // Set-user-ID, set-group-ID and sticky bits are not kept.
  void KeepOwnerAndMode(const struct stat& replaced) const {
    if (fchown(fd(), replaced.st_uid, replaced.st_gid) != 0)
      (void)!fchown(fd(), static_cast<uid_t>(-1), replaced.st_gid);
    struct stat made {};
    mode_t mode = replaced.st_mode & 0777;
    if (fstat(fd(), &made) != 0 || made.st_gid != replaced.st_gid) mode = (mode & 0707) | ((mode & 07) << 3);
    if (fchmod(fd(), mode) != 0) directory_.Refuse();
  }

  void Name(const std::string& name) {
    name_ = name;
    pending_.emplace(directory_.fd(), name_);
  }
  void Unname() {
    pending_.reset();
    name_.clear();
  }

  bool Link(const std::string& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd());
    if (linkat(AT_FDCWD, self.c_str(), directory_.fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc; AT_EMPTY_PATH needs a privilege most users lack.
    return errno == ENOENT && linkat(fd(), "", directory_.fd(), name.c_str(), AT_EMPTY_PATH) == 0;
  }

  void LinkUnderTemporaryName() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      Name(directory_.TemporaryName());
      if (Link(name_)) return;
      const int error = errno;
      Unname();
      if (error != EEXIST) break;
    }
    directory_.Refuse();
  }

  void CloseOrRemove(const std::string& finalName) {
    if (!fd_->Close()) {
      const int error = errno;
      unlinkat(directory_.fd(), finalName.c_str(), 0);
      directory_.FailWrite(error);
    }
  }

  const TargetDirectory& directory_;
  std::optional<FileDescriptor> fd_;
  std::string name_;  // empty while unnamed
  std::optional<PendingTemporaryName> pending_;
};

}  // namespace

void ReplaceFile(const std::filesystem::path& path, const FileWriter& writer, TemporaryFiles temporaryFiles) {
  const IgnoredFileSizeSignal fileSizeLimit;
  const TargetDirectory directory(path);
  TemporaryFile file(directory, temporaryFiles, directory.CheckFinalName());
  try {
    writer(file.fd());
  } catch (const WriteFailure& failure) {
    directory.FailWrite(failure.error());
  }
  file.Install(directory.CheckFinalName().has_value());
}

void ReplaceFile(const std::filesystem::path& path, FilePieces pieces) {
  ReplaceFile(path, [pieces](int fd) { WriteAll(fd, pieces); });
}

void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  ReplaceFile(path, [bytes](int fd) { WriteAll(fd, bytes); });
}

// Gathers up to IOV_MAX pieces per system call; a write that stops early is
// continued where it stopped, one that writes nothing is an error.
int TryWriteAll(int fd, FilePieces pieces) {
  std::vector<iovec> pending;
  pending.reserve(pieces.size());
  for (const auto& piece : pieces) {
    if (!piece.empty()) pending.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
  }
  std::size_t next = 0;
  while (next < pending.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pending.size() - next, IOV_MAX));
    ssize_t written = writev(fd, &pending[next], count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    while (written > 0) {
      iovec& piece = pending[next];
      const std::size_t used = std::min(static_cast<std::size_t>(written), piece.iov_len);
      piece.iov_base = static_cast<std::uint8_t*>(piece.iov_base) + used;
      piece.iov_len -= used;
      written -= static_cast<ssize_t>(used);
      if (piece.iov_len == 0) ++next;
    }
  }
  return 0;
}

void WriteAll(int fd, FilePieces pieces) {
  if (const int error = TryWriteAll(fd, pieces); error != 0) throw WriteFailure(error);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> pieces[] = {bytes};
  WriteAll(fd, pieces);
}

}  // namespace slide_rule
