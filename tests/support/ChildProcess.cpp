#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace slide_rule {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Root's powers over file modes, out of the bounding set: the program that
// is executed next starts without them.
void DropFileModePowers() {
  if (geteuid() != 0) return;
  for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    if (prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) _exit(126);
  }
}

// In the child: only what it needs before exec, then exec or exit 127.
[[noreturn]] void Exec(const ProgramRun& run, int out, int err) {
  const int in = open("/dev/null", O_RDONLY);
  if (in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  if (chdir(run.directory.c_str()) != 0) _exit(127);
  // The sanitizer build's programs keep Fontconfig's caches to the end, as the tests do.
  setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" SLIDE_RULE_LSAN_SUPPRESSIONS, 1);
  for (const auto& [name, value] : run.environment) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  if (run.modesBind) DropFileModePowers();
  if (run.traced) {
    // LeakSanitizer stops the program's threads with ptrace at its end, which
    // a program traced already cannot do.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
  }
  std::vector<char*> argv;
  for (const std::string& argument : run.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// The next change of the child's state: an end or, traced, a stop.
int WaitForChange(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return status;
}

// Whether the program's descriptor is open on a file of a folder.
bool WritesAFile(pid_t pid, unsigned long long descriptor) {
  std::error_code error;
  const std::filesystem::path target =
      std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(descriptor), error);
  return !error && target.is_absolute() && !target.string().starts_with("/dev/");
}

}  // namespace

ChildProcess::ChildProcess(const ProgramRun& run)
    : out_(memfd_create("stdout", MFD_CLOEXEC)), err_(memfd_create("stderr", MFD_CLOEXEC)) {
  if (out_ < 0 || err_ < 0 || run.argv.empty()) throw std::runtime_error("cannot start " + run.argv.at(0));
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) Exec(run, out_, err_);
  if (!run.traced) return;
  // The first stop is the exec's; from there every syscall stops twice.
  const int status = WaitForChange(pid_);
  if (!WIFSTOPPED(status)) {
    status_ = status;
    pid_ = -1;
    return;
  }
  ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  close(out_);
  close(err_);
}

void ChildProcess::Kill(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Wait() {
  while (pid_ > 0) {
    status_ = WaitForChange(pid_);
    if (WIFSTOPPED(status_)) {
      // Still traced: let it go on its own, with a signal it was stopped for.
      const int signal = WSTOPSIG(status_);
      ptrace(PTRACE_DETACH, pid_, nullptr, (signal & 0x80) || signal == SIGTRAP ? 0 : signal);
    } else {
      pid_ = -1;
    }
  }
  return status_;
}

int ChildProcess::ResumeToStop(int signal) {
  if (ptrace(PTRACE_SYSCALL, pid_, nullptr, signal) != 0) throw std::runtime_error("ptrace failed");
  const int status = WaitForChange(pid_);
  if (WIFSTOPPED(status)) return WSTOPSIG(status);
  status_ = status;
  pid_ = -1;
  return 0;
}

bool ChildProcess::NextSyscallStop() {
  int pass = 0;  // a signal of the program's own, handed on
  while (pid_ > 0) {
    const int stop = ResumeToStop(pass);
    if (stop == (SIGTRAP | 0x80)) {
      inSyscall_ = !inSyscall_;
      return true;
    }
    pass = stop == SIGTRAP ? 0 : stop;
  }
  return false;
}

long ChildProcess::FileChangeEntry() const {
#if defined(__x86_64__)
  if (!inSyscall_) return -1;
  user_regs_struct registers{};
  if (ptrace(PTRACE_GETREGS, pid_, nullptr, &registers) != 0) throw std::runtime_error("ptrace failed");
  const auto creates = [](unsigned long long flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  };
  const auto number = static_cast<long>(registers.orig_rax);
  switch (number) {
    case SYS_open: return creates(registers.rsi) ? number : -1;
    case SYS_openat: return creates(registers.rdx) ? number : -1;
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
      // Into a file, not a pipe or a terminal (as the sanitizers' own probes are).
      return WritesAFile(pid_, registers.rdi) ? number : -1;
    case SYS_link:
    case SYS_linkat:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_truncate:
    case SYS_ftruncate:
    case SYS_fsync:
    case SYS_fdatasync: return number;
    default: return -1;
  }
#else
  throw std::logic_error("file changes are told apart on x86-64 only");
#endif
}

bool ChildProcess::RunToFileChange(int n) {
  while (fileChanges_ < n) {
    if (!NextSyscallStop()) return false;
    if (FileChangeEntry() >= 0) ++fileChanges_;
  }
  return true;
}

std::vector<long> ChildProcess::FileChangesToTheEnd() {
  std::vector<long> changes;
  while (NextSyscallStop()) {
    const long number = FileChangeEntry();
    if (number >= 0) changes.push_back(number);
  }
  fileChanges_ += static_cast<int>(changes.size());
  return changes;
}

void ChildProcess::Interrupt(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  // On to the signal's delivery, where ptrace is sure to hand it over.
  while (pid_ > 0) {
    if (ResumeToStop(0) == signal) {
      ptrace(PTRACE_DETACH, pid_, nullptr, signal);
      return;
    }
  }
}

std::string ChildProcess::Stdout() const { return ReadAll(out_); }
std::string ChildProcess::Stderr() const { return ReadAll(err_); }

bool ProgramResult::Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

ProgramResult RunProgram(const ProgramRun& run) {
  ChildProcess child(run);
  const int status = child.Wait();
  return {status, child.Stdout(), child.Stderr()};
}

}  // namespace slide_rule
