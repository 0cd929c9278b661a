// The window's handlers end to end inside the program: the printer steps at
// start, the three buttons, and every failure reaching the user in the error
// box while the program goes on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSystem.h"
#include "printing/access/Printer.h"
#include "raster/Bitmap.h"
#include "tests/printing/DialogDriver.h"
#include "tests/support/TempDirectory.h"
#include "tests/window/ErrorBoxCapture.h"
#include "tests/window/WaitWithEvents.h"
#include "tests/window/WindowFixture.h"
#include "window/ErrorBox.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

using State = testing::ScriptedJob::State;

constexpr const char* kNoPrinter = "TNkPrinter.CheckNoPrinter: No Printer.";

class HandlersTest : public WindowFixture {};

// The current directory of the process: a private one for one test.
class CurrentDirectory {
 public:
  CurrentDirectory() { std::filesystem::current_path(directory_.path()); }
  ~CurrentDirectory() { std::filesystem::current_path(previous_); }
  const std::filesystem::path& path() const { return directory_.path(); }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  TempDirectory directory_;
};

TEST_F(HandlersTest, StartShowsThePrintersAndPapersNamesAndLeavesLandscapePending) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  EXPECT_EQ(window.edPrinterName->text().toStdString(), kPrinterName);
  EXPECT_EQ(window.edPaperSize->text().toStdString(), kPaperName);
  EXPECT_EQ(NkPrinter().GetOrientation(), kLandscape);
  EXPECT_EQ(Printer().Settings().orientation, kPortrait);
  EXPECT_TRUE(capture.Boxes().empty());
  EXPECT_TRUE(system_->Jobs().empty());
}

TEST_F(HandlersTest, ALongPrinterNameShowsFromItsBeginning) {
  const std::string name = "Printer with a name far longer than its box on the panel";
  UsePrinters({testing::StandardPrinter(name)}, name);
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  EXPECT_EQ(window.edPrinterName->text().toStdString(), name);
  EXPECT_EQ(window.edPrinterName->cursorPosition(), 0);
  EXPECT_EQ(window.edPaperSize->cursorPosition(), 0);
}

TEST_F(HandlersTest, WithoutPrintersTheStartReportsAndTheWindowStillOpens) {
  UsePrinters({}, std::nullopt);
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_EQ(capture.Boxes().size(), 1u);
  const CapturedBox& box = capture.Boxes()[0];
  EXPECT_EQ(box.text, kNoPrinter);
  EXPECT_EQ(box.title, "window_tests");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // The rest of FormCreate was skipped: the boxes stay empty and the preview
  // is not drawn; the image was aligned before the failure.
  EXPECT_TRUE(window.edPrinterName->text().isEmpty());
  EXPECT_TRUE(window.edPaperSize->text().isEmpty());
  EXPECT_EQ(window.Image1->Align(), TAlign::alClient);
  EXPECT_FALSE(window.Image1->HasBitmap());

  // The window opens, and its first size draws the preview.
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(window.Image1->HasBitmap());
  EXPECT_EQ(window.Image1->Bitmap().Width(), window.Image1->width());
  EXPECT_EQ(window.Image1->Bitmap().Height(), window.Image1->height());

  // Both printer buttons report the same, and the program goes on: the
  // setup dialog opens all the same (a printer may be typed in by its
  // address), showing it, and cancelled, the step reports it.
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  std::string cause;
  {
    testing::DialogDriver driver([&](QWidget& dialog) {
      cause = testing::Widget<QLabel>(dialog, "causeLabel").text().toStdString();
      testing::Press(dialog, "cancelButton");
    });
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(ErrorBoxText(cause), kNoPrinter);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{kNoPrinter, kNoPrinter, kNoPrinter}));
  window.resize(900, 500);
  EXPECT_TRUE(WaitWithEvents([&] { return window.Image1->Bitmap().Width() == 900; }));
  EXPECT_EQ(capture.Boxes().size(), 3u);
}

// The handlers keep the access object the window was handed: printer
// objects made later, over another system, are not theirs.
TEST_F(HandlersTest, TheButtonsUseTheAccessObjectTheWindowWasHanded) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  auto otherSystem =
      std::make_unique<testing::ScriptedPrintSystem>(std::vector{testing::StandardPrinter("Other")}, "Other");
  const testing::ScriptedPrintSystem& other = *otherSystem;
  NkPrinterInstance otherAccess(std::move(otherSystem));
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  EXPECT_TRUE(capture.Boxes().empty());
  ASSERT_EQ(system_->Jobs().size(), 1u);
  EXPECT_EQ(system_->Jobs()[0].printer, kPrinterName);
  EXPECT_TRUE(other.Jobs().empty());
  EXPECT_EQ(window.edPrinterName->text().toStdString(), kPrinterName);
}

TEST_F(HandlersTest, PrintButtonPrintsOneLandscapePageTitledVorodi2000) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  EXPECT_TRUE(capture.Boxes().empty());
  ASSERT_EQ(system_->Jobs().size(), 2u);
  for (const testing::ScriptedJob& job : system_->Jobs()) {
    EXPECT_EQ(job.printer, kPrinterName);
    EXPECT_EQ(job.title, "Vorodi 2000");
    EXPECT_EQ(job.state, State::Submitted);
    EXPECT_EQ(job.settings.orientation, kLandscape);
    EXPECT_GT(job.pageWidth, job.pageHeight);
    EXPECT_FALSE(job.ops.empty());
  }
}

TEST_F(HandlersTest, AFailingPrintIsReportedAndTheNextOneWorks) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  system_->Find(kPrinterName).rejectsJobs = true;
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"選択したプリンタは有効ではありません."});
  EXPECT_EQ(system_->CountJobs(State::Submitted), 0);

  system_->Find(kPrinterName).rejectsJobs = false;
  QTest::mouseClick(window.btPrintOut, Qt::LeftButton);
  EXPECT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(system_->CountJobs(State::Submitted), 1);
}

// The setup button opens the dialog on the window; what was chosen there
// shows in the name boxes, after OK and after Cancel alike.
TEST_F(HandlersTest, SetupButtonOpensTheDialogAndShowsTheChoice) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  QWidget* dialogParent = nullptr;
  {
    testing::DialogDriver driver([&](QWidget& dialog) {
      dialogParent = dialog.parentWidget();
      testing::Choose(dialog, "paperSizeBox", "A3 297 x 420 mm");
      testing::Press(dialog, "okButton");
    });
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(dialogParent, &window);
  EXPECT_EQ(window.edPrinterName->text().toStdString(), kPrinterName);
  EXPECT_EQ(window.edPaperSize->text().toStdString(), "A3 297 x 420 mm");

  // Cancel: the boxes are filled again with the same names.
  window.edPaperSize->clear();
  {
    testing::DialogDriver driver([](QWidget& dialog) { testing::Press(dialog, "cancelButton"); });
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(window.edPaperSize->text().toStdString(), "A3 297 x 420 mm");
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(HandlersTest, HiddenExportButtonWritesTheFourBitmapsIntoTheCurrentDirectory) {
  CurrentDirectory directory;
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.btOutputBitmap->click();  // hidden, so only a program can press it
  EXPECT_TRUE(capture.Boxes().empty());
  const struct {
    const char* name;
    std::uintmax_t size;
  } files[] = {{"slide_rule300.bmp", 790390},
               {"slide_rule360.bmp", 1140334},
               {"slide_rule600.bmp", 3161206},
               {"slide_rule720.bmp", 4552954}};
  for (const auto& file : files) {
    EXPECT_EQ(std::filesystem::file_size(directory.path() / file.name), file.size) << file.name;
  }
}

TEST_F(HandlersTest, AFailingExportIsReportedAndEndsTheExport) {
  CurrentDirectory directory;
  // A directory in the way of the first file.
  std::filesystem::create_directory(directory.path() / "slide_rule300.bmp");
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.btOutputBitmap->click();
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"ファイル slide_rule300.bmp を作成できません."});
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "slide_rule360.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "slide_rule300.bmp"));
}

}  // namespace
}  // namespace slide_rule
