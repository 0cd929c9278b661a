// slide_rule's start failures reach standard error, where they can be read
// when the error box cannot (no display, no fonts to draw its text).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WaitUntil.h"
#include "version/Version.h"

namespace slide_rule {
namespace {

const std::string kNoDisplayLine =
    "slide_rule: needs a graphical display (none could be opened); slide-rule-bitmaps writes the sheet's bitmaps "
    "without one\n";

ProgramRun Program(const std::filesystem::path& directory,
                   std::vector<std::pair<std::string, std::optional<std::string>>> environment) {
  environment.emplace_back("XDG_RUNTIME_DIR", directory.string());
  return {{SLIDE_RULE_PROGRAM}, directory, environment};
}

TEST(StartFailure, WithoutDisplayOneLineAndStatusOne) {
  TempDirectory dir;
  const ProgramResult run = RunProgram(Program(
      dir.path(), {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}}));
  EXPECT_TRUE(run.Exited(1)) << "status " << run.status;
  EXPECT_EQ(run.err, kNoDisplayLine);
  EXPECT_EQ(run.out, "");
}

// --help and --version answer on standard output, as the other commands do,
// whether a display is there or not (a display that does not answer is taken
// for one that is): no window, no Qt.
TEST(StartFailure, HelpAndVersionAnswerWithOrWithoutADisplay) {
  TempDirectory dir;
  const std::optional<std::string> displays[] = {std::nullopt, (dir.path() / "no-server:0").string()};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.value_or("no display"));
    ProgramRun help = Program(
        dir.path(), {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});
    ProgramRun version = help;
    help.argv.push_back("--help");
    version.argv.push_back("--version");
    const ProgramResult helped = RunProgram(help);
    EXPECT_TRUE(helped.Exited(0)) << "status " << helped.status;
    EXPECT_TRUE(helped.out.starts_with("usage: slide_rule [QT-OPTION]...\n")) << helped.out;
    EXPECT_NE(helped.out.find("--version  show the version and exit\n"), std::string::npos) << helped.out;
    EXPECT_EQ(helped.err, "");
    const ProgramResult versioned = RunProgram(version);
    EXPECT_TRUE(versioned.Exited(0)) << "status " << versioned.status;
    EXPECT_EQ(versioned.out, std::string("slide_rule ") + kVersion + "\n");
    EXPECT_EQ(versioned.err, "");
  }
}

// A display that is named but does not answer: Qt gives up on its platform,
// and the program ends with its line instead of an abort.
TEST(StartFailure, DisplayThatDoesNotAnswer) {
  TempDirectory dir;
  const ProgramResult run = RunProgram(Program(dir.path(), {{"DISPLAY", (dir.path() / "no-server:0").string()},
                                                            {"WAYLAND_DISPLAY", std::nullopt},
                                                            {"QT_QPA_PLATFORM", std::nullopt}}));
  EXPECT_TRUE(run.Exited(1)) << "status " << run.status;
  ASSERT_GE(run.err.size(), kNoDisplayLine.size());
  EXPECT_EQ(run.err.substr(run.err.size() - kNoDisplayLine.size()), kNoDisplayLine) << run.err;
}

// Fontconfig set up with the given font folders only (none: no fonts at all).
std::filesystem::path FontConfig(const std::filesystem::path& directory, const std::vector<std::string>& fontDirs) {
  const auto file = directory / "fonts.conf";
  std::ofstream conf(file);
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const std::string& fontDir : fontDirs) conf << "  <dir>" << fontDir << "</dir>\n";
  conf << "  <cachedir>" << (directory / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return file;
}

struct FontCase {
  const char* name;
  std::vector<std::string> fontDirs;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class StartWithoutTheFace : public ::testing::TestWithParam<FontCase> {};

INSTANTIATE_TEST_SUITE_P(Fonts, StartWithoutTheFace,
                         ::testing::Values(FontCase{"NoFontsAtAll", {}},
                                           FontCase{"NoJapaneseFace", {"/usr/share/fonts/truetype/dejavu"}}),
                         RowName());

// The reason is on standard error before the error box opens (and waits for
// a user; the test ends the program then).
TEST_P(StartWithoutTheFace, SaysWhyOnStandardError) {
  TempDirectory dir;
  ChildProcess program(Program(dir.path(), {{"QT_QPA_PLATFORM", "offscreen"},
                                            {"FONTCONFIG_FILE", FontConfig(dir.path(), GetParam().fontDirs)}}));
  const std::string reason =
      "slide_rule: The Japanese font IPAPGothic was not found; install the package fonts-ipafont-gothic.\n";
  EXPECT_TRUE(WaitUntil([&] { return program.Stderr().find(reason) != std::string::npos; }, std::chrono::seconds(60)))
      << program.Stderr();
  program.Kill(SIGKILL);
  program.Wait();
}

}  // namespace
}  // namespace slide_rule
