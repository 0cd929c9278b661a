#include <gtest/gtest.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <functional>
#include <ostream>

#include "files/FileErrors.h"
#include "files/FileReplacement.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {

// Found by argument lookup, so it lives in the enumeration's namespace.
void PrintTo(TemporaryFiles kind, std::ostream* out) {
  *out << (kind == TemporaryFiles::Unnamed ? "Unnamed" : "Named");
}

namespace {

const std::vector<std::uint8_t> kBytes = {'B', 'M', 0, 1, 2, 0xFF};
const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};

void Replace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, TemporaryFiles kind) {
  ReplaceFile(
      path, [&bytes](int fd) { WriteAll(fd, bytes); }, kind);
}

std::string CreateErrorText(const std::filesystem::path& path) {
  return "ファイル " + path.string() + " を作成できません";
}

// Cases of a row and a kind of temporary file are named after both.
struct RowAndKindName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return std::get<0>(info.param).name + ::testing::PrintToString(std::get<1>(info.param));
  }
};

// Both ways of making the temporary file: unnamed, and named for
// filesystems that have no unnamed files.
class FileReplacementTest : public ::testing::TestWithParam<TemporaryFiles> {
 protected:
  TempDirectory dir;
  const std::filesystem::path file = dir.path() / "a.bmp";
};

const auto kBothKinds = ::testing::Values(TemporaryFiles::Unnamed, TemporaryFiles::Named);

INSTANTIATE_TEST_SUITE_P(Temporary, FileReplacementTest, kBothKinds,
                         [](const auto& test) { return ::testing::PrintToString(test.param); });

TEST_P(FileReplacementTest, CreatesAndReplacesLeavingNothingElse) {
  Replace(file, kBytes, GetParam());
  EXPECT_EQ(ReadBytes(file), kBytes);
  Replace(file, {7}, GetParam());
  EXPECT_EQ(ReadBytes(file), std::vector<std::uint8_t>{7});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

// The temporary name of the longest final name still fits the directory.
TEST_P(FileReplacementTest, LongestFinalName) {
  const std::string name(NAME_MAX, 'n');
  WriteText(dir.path() / name, "old");
  Replace(dir.path() / name, kBytes, GetParam());
  EXPECT_EQ(ReadBytes(dir.path() / name), kBytes);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

// A write that fails, as the user reads it: the file and the system's reason.
std::string WriteErrorText(const std::filesystem::path& path, const char* reason) {
  return "ファイル " + path.string() + " に書き込めません (" + reason + ")";
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What stands under the name before: nothing, a regular file of a mode, or
// a symbolic link (whose own mode means nothing).
enum class Before { Nothing, File, Link };

struct ModeCase {
  const char* name;
  Before before;
  mode_t beforeMode;
  mode_t umask;
  mode_t after;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

// A new file gets 0666 under the umask; a file that replaces a regular file
// keeps that file's permissions whatever the umask, as editors and cp keep
// them: a private file stays private.
const ModeCase kModeCases[] = {
    {"NewFileFollowsTheUmask", Before::Nothing, 0, 027, 0640},
    {"PrivateFileStaysPrivate", Before::File, 0600, 022, 0600},
    {"GroupReadableFileUnderAStricterUmask", Before::File, 0640, 077, 0640},
    {"WorldWritableFileUnderAStricterUmask", Before::File, 0666, 077, 0666},
    {"ExecutableFile", Before::File, 0750, 022, 0750},
    {"SetUserIdIsNotKept", Before::File, 04755, 022, 0755},
    {"ReplacedLinkFollowsTheUmask", Before::Link, 0, 027, 0640},
};

class FileReplacementMode : public ::testing::TestWithParam<std::tuple<ModeCase, TemporaryFiles>> {};

INSTANTIATE_TEST_SUITE_P(Cases, FileReplacementMode, ::testing::Combine(::testing::ValuesIn(kModeCases), kBothKinds),
                         RowAndKindName());

TEST_P(FileReplacementMode, IsTheReplacedFilesOrTheUmasks) {
  const auto& [c, kind] = GetParam();
  TempDirectory dir;
  const auto file = dir.path() / "a.bmp";
  if (c.before == Before::File) {
    WriteText(file, "old");
    ASSERT_EQ(chmod(file.c_str(), c.beforeMode), 0);
  } else if (c.before == Before::Link) {
    WriteText(dir.path() / "target", "old");
    std::filesystem::create_symlink("target", file);
  }
  const mode_t saved = umask(c.umask);
  Replace(file, kBytes, kind);
  umask(saved);
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(ReadBytes(file), kBytes);
  EXPECT_EQ(ModeOf(file), c.after) << std::oct << ModeOf(file);
}

// Runs `body` in a forked child process; what it returns (empty when all
// went well) comes back to the caller.
std::string InChild(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    const std::string failure = body();
    (void)!write(report[1], failure.data(), failure.size());
    _exit(0);
  }
  close(report[1]);
  std::string failure;
  char buffer[256];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
    failure.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? failure : "the child ended with status " + std::to_string(status);
}

// The same as the user and group 65534 (nobody).
std::string AsNobody(const std::function<std::string()>& body) {
  return InChild([&]() -> std::string {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return "could not become nobody";
    return body();
  });
}

class FileReplacementOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the earlier file another owner";
    chmod(dir.path().c_str(), 0777);
  }
  TempDirectory dir;
  const std::filesystem::path file = dir.path() / "a.bmp";
};

// Root replacing another user's file gives the file back to that user.
TEST_F(FileReplacementOwner, RootKeepsTheOwnerAndGroup) {
  WriteText(file, "old");
  ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  Replace(file, kBytes, TemporaryFiles::Unnamed);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A user who may not keep the file's group (root's) leaves the new group
// (the user's own) no more than others had: not the group's read.
TEST_F(FileReplacementOwner, AGroupThatCannotBeKeptGetsOnlyWhatOthersHad) {
  WriteText(file, "old");
  ASSERT_EQ(chown(file.c_str(), 65534, 0), 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(AsNobody([&]() -> std::string {
              try {
                Replace(file, kBytes, TemporaryFiles::Named);
              } catch (const std::exception& error) {
                return error.what();
              }
              return "";
            }),
            "");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0600u) << std::oct << (status.st_mode & 07777);
  EXPECT_EQ(ReadBytes(file), kBytes);
}

// A link under the final name is replaced by the file; what it pointed to,
// even a device where every write fails, is left alone.
TEST_P(FileReplacementTest, ReplacesSymbolicLinksInsteadOfWritingThroughThem) {
  const auto target = dir.path() / "target";
  WriteText(target, "keep me");
  for (const std::filesystem::path& pointee : {target, std::filesystem::path("/dev/full")}) {
    std::filesystem::remove(file);
    std::filesystem::create_symlink(pointee, file);
    Replace(file, kBytes, GetParam());
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadBytes(file), kBytes);
  }
  EXPECT_EQ(ReadBytes(target), std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

// A write that falls short, and a writer that gives up, leave the earlier
// file of that name as it was and nothing else behind.
TEST_P(FileReplacementTest, FailedWritingKeepsThePreviousFile) {
  WriteText(file, "old");
  {
    FileSizeLimit limit(4096);
    try {
      Replace(file, std::vector<std::uint8_t>(100000, 0x5A), GetParam());
      FAIL() << "no error";
    } catch (const EWriteError& error) {
      EXPECT_EQ(error.what(), WriteErrorText(file, "File too large"));
    }
  }
  EXPECT_THROW(ReplaceFile(
                   file,
                   [](int fd) {
                     WriteAll(fd, kBytes);
                     throw std::runtime_error("given up");
                   },
                   GetParam()),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(file), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

// What stands under a final name and may not be replaced: made by the case,
// checked to be still there (by its kind and, for files, its content).
struct Obstacle {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  std::filesystem::file_type kind;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

void MakeSocket(const std::filesystem::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(fd);
}

class RefusedFinalName : public ::testing::TestWithParam<std::tuple<Obstacle, TemporaryFiles>> {};

const Obstacle kObstacles[] = {
    {"Fifo", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, std::filesystem::file_type::fifo},
    {"Directory", [](const auto& path) { std::filesystem::create_directory(path); },
     std::filesystem::file_type::directory},
    {"Socket", MakeSocket, std::filesystem::file_type::socket},
};

INSTANTIATE_TEST_SUITE_P(Obstacles, RefusedFinalName, ::testing::Combine(::testing::ValuesIn(kObstacles), kBothKinds),
                         RowAndKindName());

TEST_P(RefusedFinalName, IsLeftAsItWas) {
  const auto& [obstacle, kind] = GetParam();
  TempDirectory dir;
  const auto file = dir.path() / "a.bmp";
  obstacle.make(file);
  try {
    Replace(file, kBytes, kind);
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.what(), CreateErrorText(file));
  }
  EXPECT_EQ(std::filesystem::symlink_status(file).type(), obstacle.kind);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

// As cp refuses: a file the user may not write is not replaced, though the
// directory would allow it. Root may write any file, so the case runs as an
// ordinary user in a child process.
TEST(FileReplacementPermissions, ReadOnlyFileIsLeftAsItWas) {
  TempDirectory dir;
  const auto file = dir.path() / "a.bmp";
  WriteText(file, "old");
  chmod(file.c_str(), 0444);
  chmod(dir.path().c_str(), 0777);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    try {
      Replace(file, kBytes, TemporaryFiles::Unnamed);
    } catch (const EFCreateError& error) {
      _exit(error.what() == CreateErrorText(file) ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadBytes(file), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

TEST(FileReplacementErrors, UncreatableFileNamesThePath) {
  TempDirectory dir;
  const auto notADirectory = dir.path() / "plain";
  WriteText(notADirectory, "");
  for (const std::filesystem::path& path :
       {notADirectory / "a.bmp", dir.path() / "missing" / "a.bmp", dir.path() / "a.bmp" / ""}) {
    try {
      ReplaceFile(path, kBytes);
      ADD_FAILURE() << "no error for " << path;
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.what(), CreateErrorText(path));
    }
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plain"});
}

// A signal that ends the process while the temporary file has a name removes
// it; the process still ends by that signal, and the earlier file stays.
TEST(FileReplacementSignals, RemoveTheNamedTemporaryFile) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    TempDirectory dir;
    const auto file = dir.path() / "a.bmp";
    WriteText(file, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ReplaceFile(
          file,
          [&](int fd) {
            WriteAll(fd, kBytes);
            (void)!write(ready[1], "w", 1);
            pause();
          },
          TemporaryFiles::Named);
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_EQ(dir.Names().size(), 2u);  // the temporary file is there, named
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(ReadBytes(file), kOld);
  }
}

// The file-size limit, with SIGXFSZ at its default (which ends a process),
// is a write that fails and is told as such: the earlier file stays and
// nothing is left, for either kind of temporary file.
TEST(FileReplacementSignals, AFileSizeLimitIsAWriteError) {
  for (const TemporaryFiles kind : {TemporaryFiles::Unnamed, TemporaryFiles::Named}) {
    TempDirectory dir;
    const auto file = dir.path() / "a.bmp";
    WriteText(file, "old");
    const std::string expected = WriteErrorText(file, "File too large");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{16 * 1024, 16 * 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      const std::vector<std::uint8_t> large(64 * 1024, 7);
      try {
        ReplaceFile(
            file, [&](int fd) { WriteAll(fd, large); }, kind);
      } catch (const EWriteError& error) {
        _exit(error.what() == expected ? 3 : 4);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(ReadBytes(file), kOld);
  }
}

// On a file system that is really full (a tmpfs of one page, which the
// earlier file takes) the message names the file and the cause; the earlier
// file stays and nothing is left. The tmpfs exists only in a child process.
TEST_P(FileReplacementTest, AFullFileSystemIsAWriteErrorNamingTheFile) {
  const auto folder = dir.path() / "small";
  std::filesystem::create_directory(folder);
  const auto small = folder / "a.bmp";
  EXPECT_EQ(InChild([&]() -> std::string {
              if (!MountSmallFileSystem(folder, 4096)) return std::string("no small file system: ") + strerror(errno);
              WriteText(small, "old");
              std::string failure;
              try {
                Replace(small, std::vector<std::uint8_t>(64 * 1024, 7), GetParam());
                failure = "no error";
              } catch (const std::exception& error) {
                if (error.what() != WriteErrorText(small, "No space left on device")) failure = error.what();
              }
              if (ReadBytes(small) != kOld) failure += "; the earlier file changed";
              if (std::distance(std::filesystem::directory_iterator(folder), {}) != 1)
                failure += "; something was left";
              return failure;
            }),
            "");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the small file system reached the test";
}

// A signal the process ignores stays ignored while a name is pending, and
// the handlers are gone afterwards.
TEST(FileReplacementSignals, LeaveOtherDispositionsAlone) {
  TempDirectory dir;
  const auto previous = std::signal(SIGHUP, SIG_IGN);
  ReplaceFile(
      dir.path() / "a.bmp",
      [](int fd) {
        raise(SIGHUP);
        WriteAll(fd, kBytes);
      },
      TemporaryFiles::Named);
  EXPECT_EQ(std::signal(SIGHUP, previous), SIG_IGN);
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
  EXPECT_EQ(ReadBytes(dir.path() / "a.bmp"), kBytes);
}

}  // namespace
}  // namespace slide_rule
