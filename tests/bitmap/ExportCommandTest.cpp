// slide-rule-bitmaps run as a user runs it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "output/bitmap/BitmapExport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"
#include "version/Version.h"

namespace slide_rule {
namespace {

const std::uintmax_t kFileSizes[] = {790390, 1140334, 3161206, 4552954};

std::vector<std::string> BitmapNames() {
  std::vector<std::string> names;
  for (const BitmapFile& file : kBitmapFiles) names.push_back(file.name);
  return names;
}

ProgramRun Command(const std::filesystem::path& directory, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), SLIDE_RULE_BITMAPS_COMMAND);
  return {arguments, directory, {}};
}

struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string out;      // exactly what goes to standard output
  std::string err;      // the start of what goes to standard error
  const char* filesIn;  // the folder that receives the bitmaps, or none
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

const std::string kUsage = "usage: slide-rule-bitmaps [DIR]\n";

const ArgumentCase kArgumentCases[] = {
    {"NoArgument", {}, 0, "", "", "."},
    {"Directory", {"out"}, 0, "", "", "out"},
    {"DirectoryAfterDoubleDash", {"--", "-dash"}, 0, "", "", "-dash"},
    {"HelpAfterDoubleDashIsADirectory", {"--", "--help"}, 0, "", "", "--help"},
    {"VersionAfterDoubleDashIsADirectory", {"--", "--version"}, 0, "", "", "--version"},
    {"Version", {"--version"}, 0, std::string("slide-rule-bitmaps ") + kVersion + "\n", "", nullptr},
    {"UnknownOption", {"--bogus"}, 2, "", "slide-rule-bitmaps: unknown option '--bogus'\n" + kUsage, nullptr},
    {"DashDirectoryWithoutDoubleDash", {"-dash"}, 2, "", "slide-rule-bitmaps: unknown option '-dash'\n", nullptr},
    {"SecondArgument", {"out", "more"}, 2, "", "slide-rule-bitmaps: only one directory", nullptr},
    {"OptionAfterDirectory", {"out", "-dash"}, 2, "", "slide-rule-bitmaps: unknown option '-dash'", nullptr},
    {"SecondDirectory", {"out", "--", "more"}, 2, "", "slide-rule-bitmaps: only one directory", nullptr},
    {"EmptyDirectoryName", {""}, 2, "", "slide-rule-bitmaps: the directory name is empty\n" + kUsage, nullptr},
    {"MissingDirectory",
     {"missing"},
     1,
     "",
     "slide-rule-bitmaps: ファイル missing/slide_rule300.bmp を作成できません\n",
     nullptr},
};

class ExportCommandArguments : public ::testing::TestWithParam<ArgumentCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ExportCommandArguments, ::testing::ValuesIn(kArgumentCases), RowName());

TEST_P(ExportCommandArguments, StatusMessagesAndFiles) {
  const ArgumentCase& c = GetParam();
  TempDirectory dir;
  for (const char* folder : {"out", "-dash", "more", "--help", "--version"}) {
    std::filesystem::create_directory(dir.path() / folder);
  }
  const ProgramResult run = RunProgram(Command(dir.path(), c.arguments));
  EXPECT_TRUE(run.Exited(c.exitCode)) << "status " << run.status << "\n" << run.err;
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "");
  }
  for (const char* folder : {".", "out", "-dash", "more", "--help", "--version"}) {
    std::vector<std::string> bitmaps;
    for (const std::string& name : BitmapNames()) {
      if (std::filesystem::exists(dir.path() / folder / name)) bitmaps.push_back(name);
    }
    const bool receives = c.filesIn != nullptr && std::string(c.filesIn) == folder;
    EXPECT_EQ(bitmaps, receives ? BitmapNames() : std::vector<std::string>{}) << "in " << folder;
  }
}

// --help wherever it stands, before "--": the usage and the help on standard
// output, and nothing written.
TEST(ExportCommand, HelpGoesToStandardOutput) {
  TempDirectory dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"missing", "--help"}, {"--bogus", "--help"}}) {
    const ProgramResult run = RunProgram(Command(dir.path(), arguments));
    EXPECT_TRUE(run.Exited(0)) << run.status;
    EXPECT_EQ(run.out.substr(0, kUsage.size()), kUsage);
    EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(dir.Names().empty());
}

// A current directory that has been removed cannot take a file.
TEST(ExportCommand, RemovedCurrentDirectoryFails) {
  TempDirectory dir;
  const auto gone = dir.path() / "gone";
  std::filesystem::create_directory(gone);
  ChildProcess child({{"/bin/sh", "-c", "rmdir \"$PWD\" && exec \"$0\"", SLIDE_RULE_BITMAPS_COMMAND}, gone, {}});
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(child.Stderr(), "slide-rule-bitmaps: ファイル slide_rule300.bmp を作成できません\n");
}

// A disk that is full (a tmpfs of 64 KB over the folder, in a mount
// namespace of the command's own): the message names the file and the cause.
TEST(ExportCommand, AFullDiskNamesTheFileAndTheCause) {
  TempDirectory dir;
  const ProgramResult run = RunProgram(
      {{"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
        "mount -t tmpfs -o size=64k tmpfs \"$PWD\" && cd \"$PWD\" && exec \"$0\"", SLIDE_RULE_BITMAPS_COMMAND},
       dir.path(),
       {}});
  EXPECT_TRUE(run.Exited(1)) << "status " << run.status << "\n" << run.err;
  EXPECT_EQ(run.err, "slide-rule-bitmaps: ファイル slide_rule300.bmp に書き込めません (No space left on device)\n");
  EXPECT_TRUE(dir.Names().empty()) << "the tmpfs reached the test";
}

ProgramRun Traced(const std::filesystem::path& directory) {
  ProgramRun run = Command(directory, {});
  run.traced = true;
  return run;
}

// The known points to interrupt a run at: each call that changes a file and
// is not one of a run of writes, and the first and the last of each such run
// (numbered from 1).
std::vector<int> InterruptionPoints(const std::vector<long>& changes) {
  std::vector<int> points;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const bool sameBefore = i > 0 && changes[i - 1] == changes[i];
    const bool sameAfter = i + 1 < changes.size() && changes[i + 1] == changes[i];
    if (!sameBefore || !sameAfter) points.push_back(static_cast<int>(i) + 1);
  }
  return points;
}

// Interrupted at every known point from its first file change to its last,
// by each signal a user or a session sends in turn: the command ends by that
// signal, and every name holds its earlier file or the complete new one; no
// temporary file is left.
TEST(ExportCommand, InterruptionLeavesNoPartialFile) {
  TempDirectory whole;
  ChildProcess counted(Traced(whole.path()));
  const std::vector<int> points = InterruptionPoints(counted.FileChangesToTheEnd());
  ASSERT_EQ(counted.Wait(), 0);
  ASSERT_GE(points.size(), 2 * kBitmapFiles.size()) << "fewer file changes than a file's creation and rename each";

  const int signals[] = {SIGHUP, SIGINT, SIGTERM};
  for (std::size_t turn = 0; turn < points.size(); ++turn) {
    const int point = points[turn];
    const int signal = signals[turn % std::size(signals)];
    SCOPED_TRACE(std::string(strsignal(signal)) + " at file change " + std::to_string(point));
    TempDirectory dir;
    for (const std::string& name : BitmapNames()) WriteText(dir.path() / name, "old");
    ChildProcess child(Traced(dir.path()));
    ASSERT_TRUE(child.RunToFileChange(point));
    child.Interrupt(signal);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(dir.Names(), BitmapNames());
    for (std::size_t i = 0; i < kBitmapFiles.size(); ++i) {
      const auto size = std::filesystem::file_size(dir.path() / kBitmapFiles[i].name);
      EXPECT_TRUE(size == 3 || size == kFileSizes[i]) << kBitmapFiles[i].name << ": " << size;
    }
  }
}

}  // namespace
}  // namespace slide_rule
