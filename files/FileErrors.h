#pragma once
// The failures of writing an output file, with the messages the user sees.

#include <cstring>
#include <stdexcept>
#include <string>

namespace slide_rule {

// The file could not be created (or put in place under its name).
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(const std::string& fileName)
      : std::runtime_error("ファイル " + fileName + " を作成できません") {}
};

// A write to the file failed: the message names the file and the system's
// reason for errno `error` ("No space left on device", "File too large",
// "Disk quota exceeded"), in the user's language where the system has it.
class EWriteError : public std::runtime_error {
 public:
  EWriteError(const std::string& fileName, int error)
      : std::runtime_error("ファイル " + fileName + " に書き込めません (" + std::strerror(error) + ")") {}
};

// A write to a descriptor failed with errno `error`. ReplaceFile tells it as
// the EWriteError of the file it writes; what() is the system's reason.
class WriteFailure : public std::runtime_error {
 public:
  explicit WriteFailure(int error) : std::runtime_error(std::strerror(error)), error_(error) {}
  int error() const { return error_; }

 private:
  int error_;
};

}  // namespace slide_rule
