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
};

class ChildProcess {
 public:
  // Started with standard output and standard error collected, standard input empty.
  explicit ChildProcess(const ProgramRun& run);
  ~ChildProcess();  // kills the program if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill(int signal) const;
  // Waits for the end; the wait status (see WIFEXITED and the others).
  int Wait();
  // What the program has printed so far.
  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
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
