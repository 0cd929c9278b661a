#pragma once
// A file system that is really full, for a child process of a test: a tmpfs
// of a few pages mounted over a folder, seen only by that process.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace slide_rule {

namespace small_file_system_detail {
inline bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  const bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) close(fd);
  return written;
}
}  // namespace small_file_system_detail

// Moves the calling process (a single-threaded child: a forked one) into a
// mount namespace of its own, in a user namespace of its own unless it is
// root, and mounts a tmpfs of `bytes` over `folder`. Nothing of it reaches
// other processes. False, with errno, where the system allows none of it.
inline bool MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
  using small_file_system_detail::WriteProcFile;
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
             !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
             !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return false;
  }
  // Mounts made from now on stay in this namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes);
  return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace slide_rule
