#include <gtest/gtest.h>

#include "output/bitmap/FileErrors.h"
#include "output/bitmap/FileReplacement.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule {
namespace {

const std::vector<std::uint8_t> kBytes = {'B', 'M', 0, 1, 2, 0xFF};

TEST(FileReplacementTest, CreatesAndReplacesLeavingNothingElse) {
  TempDirectory dir;
  const auto file = dir.path() / "a.bmp";
  ReplaceFile(file, kBytes);
  EXPECT_EQ(ReadBytes(file), kBytes);
  ReplaceFile(file, std::vector<std::uint8_t>{7});
  EXPECT_EQ(ReadBytes(file), std::vector<std::uint8_t>{7});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

// A link under the final name is replaced by the file; what it pointed to,
// even a device where every write fails, is left alone.
TEST(FileReplacementTest, ReplacesSymbolicLinksInsteadOfWritingThroughThem) {
  TempDirectory dir;
  const auto target = dir.path() / "target";
  WriteText(target, "keep me");
  for (const std::filesystem::path& pointee : {target, std::filesystem::path("/dev/full")}) {
    const auto link = dir.path() / "a.bmp";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(pointee, link);
    ReplaceFile(link, kBytes);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(link), kBytes);
  }
  EXPECT_EQ(ReadBytes(target), std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

TEST(FileReplacementTest, UncreatableFileNamesTheFile) {
  TempDirectory dir;
  const auto notADirectory = dir.path() / "plain";
  WriteText(notADirectory, "");
  try {
    ReplaceFile(notADirectory / "a.bmp", kBytes);
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_STREQ(error.what(), "ファイル a.bmp を作成できません");
  }
  // A directory standing under the final name cannot be replaced by a file.
  std::filesystem::create_directory(dir.path() / "b.bmp");
  EXPECT_THROW(ReplaceFile(dir.path() / "b.bmp", kBytes), EFCreateError);
  EXPECT_EQ(dir.Names(), std::vector<std::string>({"b.bmp", "plain"}));
}

// A write that falls short leaves the earlier file of that name as it was and
// no temporary file behind.
TEST(FileReplacementTest, ShortWriteKeepsThePreviousFile) {
  TempDirectory dir;
  const auto file = dir.path() / "a.bmp";
  WriteText(file, "old");
  const std::vector<std::uint8_t> big(100000, 0x5A);
  {
    FileSizeLimit limit(4096);
    try {
      ReplaceFile(file, big);
      FAIL() << "no error";
    } catch (const EWriteError& error) {
      EXPECT_STREQ(error.what(), "ストリームへの書き込みエラー");
    }
  }
  EXPECT_EQ(ReadBytes(file), std::vector<std::uint8_t>({'o', 'l', 'd'}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.bmp"});
}

}  // namespace
}  // namespace slide_rule
