#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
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
  std::vector<char*> argv;
  for (const std::string& argument : run.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const ProgramRun& run)
    : out_(memfd_create("stdout", MFD_CLOEXEC)), err_(memfd_create("stderr", MFD_CLOEXEC)) {
  if (out_ < 0 || err_ < 0 || run.argv.empty()) throw std::runtime_error("cannot start " + run.argv.at(0));
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) Exec(run, out_, err_);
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
  if (pid_ > 0) {
    while (waitpid(pid_, &status_, 0) < 0) {
      if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    pid_ = -1;
  }
  return status_;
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
