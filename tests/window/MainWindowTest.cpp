// The main window's controls, their places on screens of two resolutions,
// the Tab order and the stacking of the printer-name box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "raster/Bitmap.h"
#include "tests/support/NamedCases.h"
#include "tests/window/ErrorBoxCapture.h"
#include "tests/window/WindowFixture.h"
#include "window/DesignScaling.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

// Builds the real window over the fixture's printer and checks what a user would see: places,
// captions, fonts, focus and stacking. The expected layout is one table of design values at 96
// dpi. A shared checker scales it to the resolution under test and compares it with the live
// widgets, so the same table serves 96, 120 and 144 dpi. The remaining tests cover Tab order, the
// printer-name box lying over the panel, and the size a new window takes.
class MainWindowTest : public WindowFixture {};

// One expected control. `design` is relative to `parent`, and a null `text` leaves the content
// unchecked here, as for the two boxes filled at run time.
struct Control {
  QWidget* widget;
  const char* name;
  const char* className;
  QWidget* parent;
  QRect design;  // at 96 dpi
  const char* text;
  bool visible;
};

// The rows point into `w`, so they must not outlive it. edPrinterName alone is a child of the
// window, yet its coordinates read like the others' because the panel starts at (0, 0).
// btOutputBitmap spans 568 to 681 and would overlap edPaperSize and btSheetView, but it is hidden.
std::vector<Control> DesignedControls(TfrmSlideRule& w) {
  return {
      {w.btPrintOut, "btPrintOut", "QPushButton", w.Panel1, {16, 8, 75, 25}, "印刷", true},
      {w.Button1, "Button1", "QPushButton", w.Panel1, {96, 8, 75, 25}, "プリンタ設定", true},
      {w.Label1, "Label1", "QLabel", w.Panel1, {184, 16, 42, 12}, "出力先 :", true},
      {w.edPrinterName, "edPrinterName", "QLineEdit", &w, {232, 12, 161, 20}, nullptr, true},
      {w.Label2, "Label2", "QLabel", w.Panel1, {408, 16, 68, 12}, "用紙サイズ : ", true},
      {w.edPaperSize, "edPaperSize", "QLineEdit", w.Panel1, {480, 12, 169, 20}, nullptr, true},
      {w.btOutputBitmap, "btOutputBitmap", "QPushButton", w.Panel1, {568, 8, 113, 25}, "ビットマップに出力", false},
      {w.btSheetView, "btSheetView", "QPushButton", w.Panel1, {664, 8, 56, 25}, "展開図", true},
      {w.btAssembledView, "btAssembledView", "QPushButton", w.Panel1, {720, 8, 56, 25}, "組立図", true},
      {w.btGuide, "btGuide", "QPushButton", w.Panel1, {784, 8, 56, 25}, "使い方", true},
  };
}

// The last cast is not tested, so a widget that is none of the three classes would be a null
// dereference.
std::string TextOf(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  return qobject_cast<QLineEdit*>(widget)->text().toStdString();
}

// The window must be shown first, since isVisible() is false for children of a hidden window.
void ExpectLayout(TfrmSlideRule& window, int dpi) {
  const DesignScaling scale(dpi);
  const auto scaled = [&](QRect r) { return QRect(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height())); };
  for (const Control& c : DesignedControls(window)) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
    // Ends this function before the null pointer is used below; the calling test itself runs on.
    ASSERT_NE(c.widget, nullptr);
    EXPECT_EQ(c.widget->objectName().toStdString(), c.name);
    EXPECT_STREQ(c.widget->metaObject()->className(), c.className);
    EXPECT_EQ(c.widget->parentWidget(), c.parent);
    EXPECT_EQ(c.widget->geometry(), scaled(c.design));
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(c.widget), c.text);
    }
    EXPECT_EQ(c.widget->isVisible(), c.visible);
    EXPECT_EQ(c.widget->font().pixelSize(), scale.FontPixels());
  }
  const int panelHeight = scale(41);
  EXPECT_STREQ(window.Panel1->metaObject()->className(), "QFrame");
  EXPECT_EQ(window.Panel1->parentWidget(), &window);
  EXPECT_EQ(window.Panel1->geometry(), QRect(0, 0, window.width(), panelHeight));
  EXPECT_TRUE(window.Panel1->isVisible());
  EXPECT_STREQ(window.Image1->metaObject()->className(), "slide_rule::TImage");
  EXPECT_EQ(window.Image1->parentWidget(), &window);
  EXPECT_EQ(window.Image1->Align(), TAlign::alClient);
  // The image starts where the panel ends and takes the remaining height: at 96 dpi, a window 533
  // high leaves 533 - 41 = 492.
  EXPECT_EQ(window.Image1->geometry(), QRect(0, panelHeight, window.width(), window.height() - panelHeight));
  EXPECT_TRUE(window.Image1->isVisible());
}

TEST_F(MainWindowTest, ControlsHaveTheirClassesParentsPlacesAndCaptions) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Vorodi 2000");
  EXPECT_TRUE(window.isWindow());
  // QFontInfo tells the font really in use, so a substitute for a missing family fails here.
  const QFontInfo font(window.font());
  EXPECT_EQ(font.family().toStdString(), "IPAPGothic");
  EXPECT_EQ(font.pixelSize(), 12);
  ExpectLayout(window, 96);

  EXPECT_TRUE(window.edPrinterName->isReadOnly());
  EXPECT_TRUE(window.edPaperSize->isReadOnly());
  EXPECT_EQ(window.edPrinterName->text().toStdString(), kPrinterName);
  EXPECT_EQ(window.edPaperSize->text().toStdString(), kPaperName);
}

// The font size is written out, 12 * 144 / 96 = 18 and 12 * 120 / 96 = 15, so it also checks
// DesignScaling, from which ExpectLayout takes its own expectation.
struct Screen {
  const char* name;
  int dpi;
  int fontPixels;
};

class MainWindowOnScreen : public WindowFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(MainWindowOnScreen, ScalesTheLayoutWithTheScreensResolution) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace(), GetParam().dpi);
  window.resize(1000, 700);
  window.show();
  EXPECT_EQ(QFontInfo(window.font()).pixelSize(), GetParam().fontPixels);
  ExpectLayout(window, GetParam().dpi);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MainWindowOnScreen,
                         ::testing::Values(Screen{"At144dpi", 144, 18}, Screen{"At120dpi", 120, 15}), RowName());

// Of the two views' buttons Tab reaches the one that is down (the arrows
// move between them).
TEST_F(MainWindowTest, TabMovesAmongTheToolStripsControls) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  // Without an active window there may be no focus widget, and the key clicks below need one.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.btPrintOut->setFocus();
  std::vector<std::string> visited;
  // Five stops make the round, so the sixth Tab shows it wrapping back to Button1.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"Button1", "edPaperSize", "btSheetView", "btGuide", "btPrintOut", "Button1"}));

  // The printer-name box takes the focus only when clicked.
  EXPECT_EQ(window.edPrinterName->focusPolicy(), Qt::ClickFocus);
  QTest::mouseClick(window.edPrinterName, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), window.edPrinterName);
}

TEST_F(MainWindowTest, PrinterNameBoxLiesAboveThePanel) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  // Qt stacks siblings in the order of this list, later ones on top.
  const QObjectList& children = window.children();
  EXPECT_GT(children.indexOf(window.edPrinterName), children.indexOf(window.Panel1));
  const QPoint insideBox = window.edPrinterName->geometry().center();
  EXPECT_EQ(window.childAt(insideBox), window.edPrinterName);
  // The label's geometry is in the panel's coordinates, which equal the window's because the panel
  // lies at its origin.
  EXPECT_EQ(window.childAt(window.Label1->geometry().center()), window.Label1);
}

// On the offscreen platform's 800 x 800 screen two thirds of it would hold a
// sheet 533 wide; the tool strip needs 856, and the whole sheet at that width
// would take 573.52 rows, more than the two thirds of the screen's height
// (533) that Qt gives a new window at most: the sheet fits the 492 rows left. (Larger screens: the program's screen
// tests.)
TEST_F(MainWindowTest, TheDefaultSizeShowsThePanelAndTheWholeSheet) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  // The sizes below hold only for this screen: 800 * 2 / 3 gives the height of 533.
  ASSERT_EQ(window.screen()->availableGeometry().size(), QSize(800, 800));
  EXPECT_EQ(window.size(), QSize(856, 533));
  // The smallest height is the panel's alone, so the preview may shrink to nothing while the tool
  // strip stays whole.
  EXPECT_EQ(window.minimumSize(), QSize(856, 41));
  EXPECT_EQ(window.Image1->Bitmap().Width(), 856);
  EXPECT_EQ(window.Image1->Bitmap().Height(), 492);
}

}  // namespace
}  // namespace slide_rule
