// The window over CUPS when the scheduler misbehaves: a stopped scheduler
// costs each action at most the deadline and ends in the box that names the
// server; a scheduler that asks for a password gets the password dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>

#include "printing/access/NkPrinters.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/cups/CupsSession.h"
#include "printing/dialogs/PasswordDialog.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/SchedulerControl.h"
#include "tests/support/SheetFace.h"
#include "tests/window/ErrorBoxCapture.h"
#include "window/Unit1.h"

namespace slide_rule::testing {
namespace {

using Clock = std::chrono::steady_clock;
// One second beyond the scheduler deadline, so that the rest of a timed action, such as building
// the window, does not fail the test.
constexpr auto kLongestWait = std::chrono::seconds(kSchedulerDeadlineSeconds + 1);
const std::string kPdf = "SlideRulePDF";

TEST(StoppedSchedulerWindow, StartAndPrintShowTheUnreachableBoxInTime) {
  NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace(), WindowPasswordPrompt()));
  // The expected text names whatever server the CUPS library is set to, so the test does not
  // depend on one host name.
  const std::string box = UnreachableServerMessage(cupsServer()) + ".";
  ErrorBoxCapture capture;
  // Stopped after the access object is made but before the window, so that the window's
  // constructor is the first timed action to meet it. The capture is already in place, because the
  // constructor itself raises the first box.
  StoppedScheduler stopped;

  auto begun = Clock::now();
  TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
  EXPECT_LE(Clock::now() - begun, kLongestWait);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{box});
  window.show();
  EXPECT_TRUE(window.isVisible());
  // Qt keeps override cursors on a stack; null means that each one pushed during the start was
  // popped again, on the failing path too.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor outlived the start";

  begun = Clock::now();
  window.btPrintOut->click();
  EXPECT_LE(Clock::now() - begun, kLongestWait);
  // The captured texts add up over the test: one box from the start, one from the print.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{box, box}));

  stopped.Continue();
  // Counted only once the scheduler runs again, since listing the queue needs its answer. The same
  // window then prints: still two boxes, and one job more than before.
  const auto jobsBefore = QueueJobs(kPdf);
  window.btPrintOut->click();
  EXPECT_EQ(capture.Texts().size(), 2u);
  EXPECT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);
}

TEST(PasswordWindow, CancelInThePasswordDialogEndsThePrintWithTheBox) {
  NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace(), WindowPasswordPrompt()));
  ErrorBoxCapture capture;
  TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
  window.show();
  ASSERT_TRUE(capture.Texts().empty());
  const auto jobsBefore = QueueJobs(kPdf);

  bool normalCursor = false;
  // Set up before the click, because the dialog opens and is cancelled while the click is still
  // being handled.
  DialogDriver cancel([&](QWidget& dialog) {
    EXPECT_EQ(dialog.objectName(), "passwordDialog");
    EXPECT_EQ(Widget<QLineEdit>(dialog, "userEdit").text().toStdString(), cupsUser());
    EXPECT_EQ(Widget<QLineEdit>(dialog, "passwordEdit").echoMode(), QLineEdit::Password);
    EXPECT_EQ(Widget<QPushButton>(dialog, "cancelButton").text(), QString("キャンセル"));
    const QCursor* cursor = QApplication::overrideCursor();
    // Noted while the dialog is up, as no override cursor is left after the click. Null fails too:
    // an arrow has to lie on top of the stack.
    normalCursor = cursor != nullptr && cursor->shape() == Qt::ArrowCursor;
    Press(dialog, "cancelButton");
  });
  window.btPrintOut->click();
  EXPECT_TRUE(cancel.Ran());
  EXPECT_TRUE(normalCursor) << "the dialog showed the wait cursor";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{AuthenticationFailedMessage(cupsServer()) + "."});
  EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
}

}  // namespace
}  // namespace slide_rule::testing
