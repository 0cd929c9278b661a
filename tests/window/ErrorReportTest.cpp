// The one road of failures to the user: the error box's text, title, icon and
// button, for every kind of failure, and the program running on afterwards.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <new>
#include <stdexcept>

#include "tests/support/NamedCases.h"
#include "tests/window/ErrorBoxCapture.h"
#include "window/ErrorBox.h"
#include "window/EventDispatch.h"

namespace slide_rule {
namespace {

// A period is appended when the last character sorts above it.
struct BoxText {
  const char* name;
  const char* message;
  const char* shown;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<BoxText> {};

// The comparison has to treat bytes as unsigned: in UTF-8 the Japanese rows end in bytes such as
// 0x99, which as a signed char would sort below '.' and lose the period.
TEST_P(ErrorBoxTextTest, EndsInAPeriodUnlessTheLastCharacterSortsBelowIt) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The rows stand on both sides of '.' (0x2E): '/' is 0x2F and gains a period, '-' is 0x2D and does
// not. A final period is not doubled, and an empty message stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest,
                         ::testing::Values(BoxText{"NoPrinter", "TNkPrinter.CheckNoPrinter: No Printer",
                                                   "TNkPrinter.CheckNoPrinter: No Printer."},
                                           BoxText{"JapaneseText", "現在印刷中です", "現在印刷中です."},
                                           BoxText{"FileName", "ファイル slide_rule300.bmp を作成できません",
                                                   "ファイル slide_rule300.bmp を作成できません."},
                                           BoxText{"Digit", "ends in a digit 7", "ends in a digit 7."},
                                           BoxText{"Slash", "ends in a slash /",
                                                   "ends in a slash /."},  // '/' is the first character above '.'
                                           BoxText{"Period", "ends in a period.", "ends in a period."},
                                           BoxText{"Hyphen", "ends in a hyphen -", "ends in a hyphen -"},
                                           BoxText{"Bang", "ends in a bang!", "ends in a bang!"},
                                           BoxText{"Bracket", "ends in a bracket)", "ends in a bracket)"},
                                           BoxText{"Space", "ends in a space ", "ends in a space "},
                                           BoxText{"Empty", "", ""}),
                         RowName());

TEST(ErrorBoxTest, TitleIsTheExecutablesNameWithoutItsPath) {
  // The tests' executable stands in for slide_rule here.
  EXPECT_EQ(ApplicationTitle().toStdString(), "window_report_tests");
  // Compared with the path Qt reports for the running process, so the title has to follow the
  // executable's file name and not a fixed string.
  EXPECT_EQ(ApplicationTitle(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

TEST(ErrorBoxTest, ShowsAModalCriticalBoxWithOnlyAnOkButton) {
  // The capture must exist before the box opens: its timer fires inside the box's own event loop
  // and presses OK, without which the call below would wait for a user.
  ErrorBoxCapture capture;
  ShowErrorBox("TNkPrinter.CheckNoPrinter: No Printer");
  // Asserted, not just expected, because the next line indexes the first box.
  ASSERT_EQ(capture.Boxes().size(), 1u);
  const CapturedBox& box = capture.Boxes()[0];
  EXPECT_EQ(box.title, "window_report_tests");
  EXPECT_EQ(box.text, "TNkPrinter.CheckNoPrinter: No Printer.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The tags must come back from the box's text unchanged, neither stripped nor escaped, and the
// period still follows the last character.
TEST(ErrorBoxTest, ShowsMarkupAsPlainText) {
  ErrorBoxCapture capture;
  ShowErrorBox("ファイル <b>x</b>.bmp を作成できません");
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Texts()[0], "ファイル <b>x</b>.bmp を作成できません.");
}

// A kind of failure that can leave a handler, as the user reads it.
struct HandlerFailure {
  const char* name;
  // A plain function pointer, so the lambdas in the rows can't capture anything.
  void (*fail)();
  const char* shown;
};

class DispatchFailureTest : public ::testing::TestWithParam<HandlerFailure> {};

// Dispatch has to catch whatever the handler throws, show it and return normally; an exception
// passing through it would fail the test before the checks below.
TEST_P(DispatchFailureTest, IsReportedAndSkipsTheRestOfTheHandler) {
  ErrorBoxCapture capture;
  bool restRan = false;
  Dispatch([&] {
    GetParam().fail();
    // Reached only if the failure did not throw.
    restRan = true;
  });
  EXPECT_FALSE(restRan);
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Boxes()[0].text, GetParam().shown);
  EXPECT_EQ(capture.Boxes()[0].title, "window_report_tests");
}

// Exceptions with a message show their own text. Running out of memory shows a fixed text in place
// of what(), and a thrown int, which has no what(), gets a general one. Each ends in the added
// period.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatchFailureTest,
    ::testing::Values(
        HandlerFailure{"PrinterError", [] { throw std::runtime_error("TNkPrinter.CheckNoPrinter: No Printer"); },
                       "TNkPrinter.CheckNoPrinter: No Printer."},
        HandlerFailure{"JapaneseMessage", [] { throw std::runtime_error("現在印刷中です"); }, "現在印刷中です."},
        HandlerFailure{"LibraryError", [] { throw std::out_of_range("vector::_M_range_check"); },
                       "vector::_M_range_check."},
        HandlerFailure{"OutOfMemory", [] { throw std::bad_alloc(); }, "メモリが不足しています."},
        HandlerFailure{"NotAnException", [] { throw 42; }, "不明な例外が発生しました."}),
    RowName());

TEST(DispatchTest, AHandlerThatSucceedsShowsNothing) {
  ErrorBoxCapture capture;
  int runs = 0;
  Dispatch([&] { ++runs; });
  Dispatch([&] { ++runs; });
  // Lets events still waiting run before the boxes are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(capture.Boxes().empty());
}

// An event handler that fails outside Dispatch: the application object
// reports it the same way, and the next event is delivered as usual.
class FailingObject : public QObject {
 public:
  // Counts the User events alone, including the one that fails.
  int events = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    // The count goes up before the throw, so the second delivery sees 2 and succeeds.
    if (++events == 1) throw std::runtime_error("the first event fails");
    return true;
  }
};

// sendEvent delivers through the application object's notify and returns its result: false for the
// event that threw, true for the next one. Delivery is synchronous, so the box has been read and
// closed by the time the first call returns.
TEST(ApplicationTest, ReportsAFailureThatLeavesAnEventAndRunsOn) {
  ErrorBoxCapture capture;
  FailingObject object;
  QEvent first(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
  QEvent second(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&object, &second));
  EXPECT_EQ(object.events, 2);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"the first event fails."});
}

}  // namespace
}  // namespace slide_rule
