// The guide's opening: the desktop's opener, found on PATH (whose folders may
// hold spaces), run with the guide's address as one argument while the window
// goes on; every failure, at once or when the opener ends, in the error box
// with the guide's path and its cause.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/NamedCases.h"
#include "tests/support/TempDirectory.h"
#include "tests/window/ErrorBoxCapture.h"
#include "tests/window/WindowFixture.h"
#include "window/Guide.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 30000;

// A program folder with the guide where the program looks for it.
class GuideFolder {
 public:
  GuideFolder() {
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(Path().parent_path());
    WriteText(Path(), "<!doctype html>");
  }
  QString Program() const { return QString::fromStdString((root_.path() / "bin").string()); }
  fs::path Path() const { return GuidePath(Program()).toStdString(); }
  const fs::path& Root() const { return root_.path(); }
  std::string Url() const {
    return QUrl::fromLocalFile(QString::fromStdString(Path().string())).toEncoded().toStdString();
  }

 private:
  TempDirectory root_;
};

// PATH for the life of the object.
class PathVariable {
 public:
  explicit PathVariable(const std::string& value) { qputenv("PATH", QByteArray::fromStdString(value)); }
  ~PathVariable() { qputenv("PATH", saved_); }
  PathVariable(const PathVariable&) = delete;
  PathVariable& operator=(const PathVariable&) = delete;

 private:
  QByteArray saved_ = qgetenv("PATH");
};

// Stands in for the desktop's opener in "my bin", a folder first on PATH: it
// writes its name and arguments one a line, waits to be let go, and exits
// with `status`. Beside the folder lies "my", which is what runs should the
// folder's name be split at its space.
class FakeOpener {
 public:
  explicit FakeOpener(int status) : path_(Folder() + ":" + qgetenv("PATH").toStdString()) {
    fs::create_directories(Folder());
    mkfifo(Gate().c_str(), 0600);
    Script(fs::path(Folder()) / kGuideOpener, "exec 3<>'" + Gate().string() +
                                                  "'\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done >'" +
                                                  Record().string() + "'\nread go <&3\nexit " + std::to_string(status));
    Script(folder_.path() / "my", "echo split >'" + Record().string() + "'");
  }
  std::string Folder() const { return (folder_.path() / "my bin").string(); }
  fs::path Record() const { return folder_.path() / "record"; }
  bool Started() const { return fs::exists(Record()); }
  // The name and arguments it ran with; none when it has not run.
  std::vector<std::string> Arguments() const {
    std::vector<std::string> lines;
    std::ifstream in(Record());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Lets it end: it holds the gate open from before it records, and waits
  // on it. Where it never ran, there is no one to let go.
  void Release() const {
    const int gate = open(Gate().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (gate < 0) return;
    EXPECT_EQ(write(gate, "go\n", 3), 3);
    close(gate);
  }

 private:
  fs::path Gate() const { return folder_.path() / "gate"; }
  static void Script(const fs::path& file, const std::string& body) {
    WriteText(file, "#!/bin/sh\n" + body + "\n");
    fs::permissions(file, fs::perms::owner_all);
  }

  TempDirectory folder_;
  PathVariable path_;
};

// The openers the guide's opening started, until they are gone.
bool OpenersGone(const QObject& owner) { return owner.findChildren<QProcess*>().isEmpty(); }

struct OpenerEnd {
  const char* name;
  int status;
  const char* cause;  // in the box; none when the opener succeeds
};

class GuideOpenerTest : public ::testing::TestWithParam<OpenerEnd> {};

TEST_P(GuideOpenerTest, TakesTheAddressAsOneArgumentAndTellsItsFailure) {
  const OpenerEnd& end = GetParam();
  const GuideFolder guide;
  ASSERT_EQ(guide.Path().lexically_relative(guide.Root()).generic_string().rfind("share/doc/", 0), 0u);
  const FakeOpener opener(end.status);
  ErrorBoxCapture capture;
  QObject owner;
  OpenGuide(guide.Program(), owner);
  // The opener runs, and the program goes on while it does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Started(); }, kWaitMs));
  EXPECT_FALSE(OpenersGone(owner));
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_EQ(opener.Arguments(), (std::vector<std::string>{opener.Folder() + "/" + kGuideOpener, guide.Url()}));

  opener.Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenersGone(owner); }, kWaitMs));
  if (end.cause == nullptr) {
    EXPECT_TRUE(capture.Boxes().empty()) << capture.Boxes()[0].text;
    return;
  }
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_NE(capture.Boxes()[0].text.find(guide.Path().string()), std::string::npos) << capture.Boxes()[0].text;
  EXPECT_NE(capture.Boxes()[0].text.find(end.cause), std::string::npos) << capture.Boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Ends, GuideOpenerTest,
                         ::testing::Values(OpenerEnd{"Opened", 0, nullptr},
                                           OpenerEnd{"NoBrowser", 3, "ブラウザがありません: xdg-open の終了状態 3"},
                                           OpenerEnd{"ActionFailed", 4, "xdg-open の終了状態 4"}),
                         RowName());

TEST(GuideOpening, WithoutAnOpenerOnPathSaysSo) {
  const GuideFolder guide;
  const TempDirectory empty;
  const PathVariable path(empty.path().string());
  QObject owner;
  try {
    OpenGuide(guide.Program(), owner);
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(failure.what(),
              "使い方のページを開けません: " + guide.Path().string() + " (xdg-open が PATH にありません)");
  }
  EXPECT_TRUE(OpenersGone(owner));
}

// A guide the user may not read is told before any opener runs. Root reads
// every file, so the case runs as an ordinary user in a child process.
TEST(GuideOpening, AGuideTheUserCannotReadIsToldWithItsCause) {
  const GuideFolder guide;
  fs::permissions(guide.Path(), fs::perms::owner_write);
  const FakeOpener opener(0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    QObject owner;
    try {
      OpenGuide(guide.Program(), owner);
    } catch (const std::runtime_error& failure) {
      const std::string expected = "使い方のページを開けません: " + guide.Path().string() + " (読めません: ";
      _exit(std::string(failure.what()).rfind(expected, 0) == 0 && OpenersGone(owner) ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_FALSE(opener.Started());
}

class GuideButtonTest : public WindowFixture {};

// The program built in the build tree finds the guide built beside it.
TEST_F(GuideButtonTest, TheBuiltProgramFindsTheBuiltGuide) {
  EXPECT_TRUE(fs::is_regular_file(GuidePath(QStringLiteral(SLIDE_RULE_PROGRAM_DIR)).toStdString()));
}

// Every picture the built guide shows was drawn beside it.
TEST_F(GuideButtonTest, TheBuiltGuidesPicturesAreThere) {
  const fs::path guide = GuidePath(QStringLiteral(SLIDE_RULE_PROGRAM_DIR)).toStdString();
  std::ifstream in(guide);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::regex picture("src=\"([^\"]+)\"");
  int pictures = 0;
  for (auto found = std::sregex_iterator(page.begin(), page.end(), picture); found != std::sregex_iterator();
       ++found, ++pictures) {
    EXPECT_TRUE(fs::is_regular_file(guide.parent_path() / (*found)[1].str())) << (*found)[1].str();
  }
  EXPECT_GT(pictures, 0);
}

TEST_F(GuideButtonTest, AMissingGuideIsReportedWithItsPath) {
  const FakeOpener opener(0);
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  // The tests' own folder has no guide beside it.
  QTest::mouseClick(window.btGuide, Qt::LeftButton);
  EXPECT_FALSE(opener.Started());
  ASSERT_EQ(capture.Boxes().size(), 1u);
  const std::string path = GuidePath(QCoreApplication::applicationDirPath()).toStdString();
  EXPECT_EQ(capture.Boxes()[0].text, "使い方のページを開けません: " + path + " (ファイルがありません)");
}

}  // namespace
}  // namespace slide_rule
