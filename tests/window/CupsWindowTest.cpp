// The window over the CUPS print system and a private scheduler: the start
// shows the default queue and its paper, or, without queues, the error box.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "printing/access/NkPrinters.h"
#include "printing/cups/CupsPrintSystem.h"
#include "tests/support/SheetFace.h"
#include "tests/window/ErrorBoxCapture.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

TEST(CupsWindow, StartShowsTheDefaultQueueAndItsPaper) {
  NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace()));
  ErrorBoxCapture capture;
  TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_EQ(window.edPrinterName->text().toStdString(), "SlideRulePDF");
  EXPECT_EQ(window.edPaperSize->text().toStdString(), "Letter");
}

TEST(CupsWindowNoQueues, StartReportsNoPrinterAndTheWindowOpens) {
  NkPrinterInstance access(MakeCupsPrintSystem(testing::SheetFace()));
  ErrorBoxCapture capture;
  TfrmSlideRule window(access.NkPrinter(), testing::SheetFace());
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"TNkPrinter.CheckNoPrinter: No Printer."});
  EXPECT_TRUE(window.edPrinterName->text().isEmpty());
  window.show();
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace slide_rule
