#pragma once
// The project's programs run from tests as a user runs them: arguments, a
// working directory, changes to the environment, and what they print.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace slide_rule {

struct ProgramRun {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path directory = std::filesystem::current_path();
  // Set (a value) or removed (nullopt) in the program's environment.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // Without root's power over file modes (CAP_DAC_OVERRIDE and kin), so that
  // a read-only file or folder binds the program as it binds a user, whoever
  // runs the tests. An ordinary user has nothing to drop.
  bool modesBind = false;
  // Stopped as it starts, to be run from one known point to the next
  // (RunToFileChange) and then interrupted or released.
  bool traced = false;
};

class ChildProcess {
 public:
  // Started with standard output and standard error collected, standard input empty.
  explicit ChildProcess(const ProgramRun& run);
  ~ChildProcess();  // kills the program if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill(int signal) const;

  // A traced program: runs it to the entry of its n-th call (counted from
  // its start) that changes a file: a write, a file created, linked,
  // renamed, removed, truncated or synced. False when it ended before.
  bool RunToFileChange(int n);
  // A traced program stopped at a known point: the signal is delivered
  // there, and the program runs on untraced.
  void Interrupt(int signal);
  // The calls of that kind (their numbers) a traced program makes from here
  // to its end.
  std::vector<long> FileChangesToTheEnd();
  // Waits for the end; the wait status (see WIFEXITED and the others).
  int Wait();
  // What the program has printed so far.
  std::string Stdout() const;
  std::string Stderr() const;

 private:
  // Resumes the traced program, handing it `signal` (0: none), to its next
  // stop: the signal it stopped for (SIGTRAP | 0x80 at a syscall), or 0 once
  // it has ended.
  int ResumeToStop(int signal);
  // One ptrace stop further: true at a syscall entry or exit, false when the
  // program has ended.
  bool NextSyscallStop();
  // At a call's entry, its number if it changes a file; otherwise -1.
  long FileChangeEntry() const;

  pid_t pid_ = -1;
  bool inSyscall_ = false;  // between a traced call's entry and its exit
  int fileChanges_ = 0;
  int status_ = 0;
  int out_ = -1;
  int err_ = -1;
};

struct ProgramResult {
  int status;  // the wait status
  std::string out;
  std::string err;

  bool Exited(int code) const;
};

// Runs the program to its end.
ProgramResult RunProgram(const ProgramRun& run);

}  // namespace slide_rule
