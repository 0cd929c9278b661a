#pragma once
// The two failures of writing an output file, with the messages the user sees.

#include <stdexcept>
#include <string>

namespace slide_rule {

// The file could not be created (or put in place under its name).
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(const std::string& fileName)
      : std::runtime_error("ファイル " + fileName + " を作成できません") {}
};

// A write to the file fell short.
class EWriteError : public std::runtime_error {
 public:
  EWriteError() : std::runtime_error("ストリームへの書き込みエラー") {}
};

}  // namespace slide_rule
