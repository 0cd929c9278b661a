// The assembled view in the window: the toggle between the two views, the
// view's pixels on the screen, moving the slide with the mouse and the keys,
// and the read-out at the worked examples' settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "drawing/WorkedExamples.h"
#include "tests/support/NamedCases.h"
#include "tests/window/ErrorBoxCapture.h"
#include "tests/window/WaitWithEvents.h"
#include "tests/window/WindowFixture.h"
#include "window/AssembledView.h"
#include "window/Image.h"
#include "window/TeachPanel.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

class AssembledViewTest : public WindowFixture {
 protected:
  // The window shown at a size with its assembled view up.
  void Show(TfrmSlideRule& window, int width, int height) {
    window.resize(width, height);
    window.show();
    QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(window.AssembledView1->isVisible());
  }
};

TEST_F(AssembledViewTest, TheToggleSwapsTheViewsAndLeavesThePreviewAsItWas) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.resize(900, 600);
  window.show();
  EXPECT_TRUE(window.btSheetView->isChecked());
  EXPECT_TRUE(window.Image1->isVisible());
  EXPECT_FALSE(window.AssembledView1->isVisible());

  QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
  EXPECT_TRUE(window.btAssembledView->isChecked());
  EXPECT_FALSE(window.btSheetView->isChecked());
  EXPECT_FALSE(window.Image1->isVisible());
  EXPECT_TRUE(window.AssembledView1->isVisible());
  // In the preview's place.
  EXPECT_EQ(window.AssembledView1->geometry(), window.Image1->geometry());
  EXPECT_EQ(window.AssembledView1->width(), 900);
  EXPECT_EQ(window.AssembledView1->Sheet().Width(), 900);

  // The keyboard reaches the toggle: the arrows move between its two
  // buttons, and Space presses the focused one.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.btAssembledView->setFocus();
  QTest::keyClick(window.btAssembledView, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), window.btSheetView);
  QTest::keyClick(window.btSheetView, Qt::Key_Space);
  EXPECT_TRUE(window.btSheetView->isChecked());
  EXPECT_TRUE(window.Image1->isVisible());
  EXPECT_FALSE(window.AssembledView1->isVisible());
  EXPECT_EQ(window.Image1->Bitmap().Width(), 900);
  EXPECT_TRUE(capture.Boxes().empty());
}

// What the screen shows is the view's bitmap, and the hairline over it.
TEST_F(AssembledViewTest, TheScreenShowsTheViewAndTheHairline) {
  // Narrower than the window's tool strip: the view alone.
  TAssembledView view(kStandardPixelsPerInch, testing::SheetFace(), nullptr);
  view.resize(700, 500);
  view.show();
  QApplication::processEvents();
  const TBitmap& bitmap = view.Sheet().View();
  ASSERT_EQ(bitmap.Width(), 700);
  const int hairline = view.HairlineColumn();
  const QImage shown =
      view.grab(QRect(0, 0, bitmap.Width(), bitmap.Height())).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(bitmap.Width(), bitmap.Height()));
  const QRgb hairlineColour = qRgb(RedOf(kHairlineColor), GreenOf(kHairlineColor), BlueOf(kHairlineColor));
  for (int y = 0; y < bitmap.Height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      const QRgb expected = x == hairline ? hairlineColour : bitmap.DeviceScanLine(y)[x];
      ASSERT_EQ(row[x] | 0xFF000000u, expected | 0xFF000000u) << x << ", " << y;
    }
  }
  // The read-out's strip lies right under the front, its text in it.
  EXPECT_EQ(view.ReadoutArea().top(), bitmap.Height());
  EXPECT_TRUE(view.ReadoutArea().contains(view.ReadoutBox()));
}

TEST_F(AssembledViewTest, ADragMovesTheSlideByThePixelsDragged) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  Show(window, 1000, 600);
  TAssembledView& view = *window.AssembledView1;
  const AssembledRule& rule = view.Sheet().Rule();
  const QPoint from(400, 100);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&view, from + QPoint(37, 3));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(37, 3));
  EXPECT_EQ(view.Sheet().SlideShift(), 37);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), 37 * 10000.0 / 1000, 1e-9);
  EXPECT_EQ(view.HairlineColumn(), 437);
  // A move without the button only moves the hairline.
  QTest::mouseMove(&view, QPoint(120, 50));
  EXPECT_EQ(view.Sheet().SlideShift(), 37);
  EXPECT_EQ(view.HairlineColumn(), 120);
  // Dragged far beyond the travel, the slide stops at its end.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
  QTest::mouseMove(&view, QPoint(990, 100));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(990, 100));
  EXPECT_EQ(view.SlidePosition(), kSlideTravel);
  EXPECT_EQ(view.Sheet().SlideShift(), rule.SlideShift(kSlideTravel));
}

// The window shown 1000 x 600 as the active window, which the keys reach.
void ShowActive(TfrmSlideRule& window) {
  window.resize(1000, 600);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A move the view sees with these buttons down, at a column of the view.
void MoveWithButtons(TAssembledView& view, int column, Qt::MouseButtons buttons) {
  const QPointF at(column, 100);
  QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

// What ends a drag while the button is still down, as the view sees it.
struct DragEnd {
  const char* name;
  std::function<void(TfrmSlideRule&)> end;
};

class AssembledDragEnd : public WindowFixture, public ::testing::WithParamInterface<DragEnd> {};

TEST_P(AssembledDragEnd, LeavesTheSlideWhereItWas) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(ShowActive(window));
  QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
  TAssembledView& view = *window.AssembledView1;
  ASSERT_EQ(QApplication::focusWidget(), &view);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
  MoveWithButtons(view, 420, Qt::LeftButton);
  ASSERT_EQ(view.Sheet().SlideShift(), 20);

  GetParam().end(window);
  ASSERT_TRUE(view.isVisible());
  // The slide stays, whatever the pointer does next; only the hairline follows.
  MoveWithButtons(view, 600, Qt::LeftButton);
  EXPECT_EQ(view.Sheet().SlideShift(), 20);
  MoveWithButtons(view, 650, Qt::NoButton);
  EXPECT_EQ(view.Sheet().SlideShift(), 20);
  EXPECT_EQ(view.HairlineColumn(), 650);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AssembledDragEnd,
    ::testing::Values(
        // The button came up where the view did not see it: its next move says so.
        DragEnd{"ReleaseUnseen", [](TfrmSlideRule& window) { MoveWithButtons(*window.AssembledView1, 430, {}); }},
        DragEnd{"FocusLeaves", [](TfrmSlideRule& window) { window.btGuide->setFocus(Qt::OtherFocusReason); }},
        // Back to the toggle with Shift+Tab, the sheet shown with the arrow,
        // the button released on the sheet, and the assembled view shown again.
        DragEnd{"ViewsSwitched",
                [](TfrmSlideRule& window) {
                  while (QApplication::focusWidget() != window.btAssembledView) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                  }
                  QTest::keyClick(window.btAssembledView, Qt::Key_Left);
                  ASSERT_TRUE(window.Image1->isVisible());
                  QTest::mouseRelease(window.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(500, 100));
                  QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
                }}),
    RowName());

// The point of the slide under the pointer stays under it when the window is
// resized during the drag.
TEST_F(AssembledViewTest, ADragAcrossAResizeKeepsTheSlideUnderThePointer) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  Show(window, 1000, 600);
  TAssembledView& view = *window.AssembledView1;
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
  MoveWithButtons(view, 437, Qt::LeftButton);
  ASSERT_NEAR(static_cast<double>(view.SlidePosition()), 370, 1e-9);
  window.resize(1600, 800);
  QApplication::processEvents();
  ASSERT_EQ(view.Sheet().Width(), 1600);
  // The pointer over the same point of the sheet, 4370 sheet units from its left edge.
  MoveWithButtons(view, 699, Qt::LeftButton);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), 370, 1 / 0.16);
  MoveWithButtons(view, 715, Qt::LeftButton);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), 370 + 100, 1 / 0.16);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(715, 100));
}

// Switched to by the arrow keys, which leave the focus on its button, the
// view is the next Tab away; with the focus it draws the style's focus frame
// around its read-out line, and leaves the rule's pixels as they are.
TEST_F(AssembledViewTest, SwitchedByTheKeysTheViewIsOneTabAwayAndShowsItsFocus) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(ShowActive(window));
  window.btSheetView->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window.btSheetView, Qt::Key_Right);
  TAssembledView& view = *window.AssembledView1;
  ASSERT_TRUE(view.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window.btAssembledView);
  const QImage unfocused = view.grab().toImage();

  QTest::keyClick(window.btAssembledView, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &view);
  const QImage focused = view.grab().toImage();
  const QRect front(0, 0, view.Sheet().View().Width(), view.Sheet().View().Height());
  EXPECT_EQ(focused.copy(front), unfocused.copy(front));
  EXPECT_NE(focused.copy(view.ReadoutBox()), unfocused.copy(view.ReadoutBox()));

  QTest::keyClick(&view, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), window.btAssembledView);
  EXPECT_EQ(view.grab().toImage(), unfocused);
}

TEST_F(AssembledViewTest, KeysMoveThePixelTheTickAndHome) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  Show(window, 1000, 600);
  TAssembledView& view = *window.AssembledView1;
  ASSERT_EQ(QApplication::focusWidget(), &view);
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.Sheet().SlideShift(), 1);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), 10.0, 1e-9);  // one pixel of 1000 is 10 sheet units
  // With a modifier: the slide's left index to the body scale's next tick, 61.
  QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), kDecade * std::log10(61.0 / 60), 1e-6);
  QTest::keyClick(&view, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(&view, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_NEAR(static_cast<double>(view.SlidePosition()), kDecade * std::log10(59.5 / 60), 1e-6);
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(view.SlidePosition(), 0);
  EXPECT_EQ(view.Sheet().SlideShift(), 0);
}

TEST_F(AssembledViewTest, AResizeKeepsTheSettingInSheetUnits) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  Show(window, 1000, 600);
  TAssembledView& view = *window.AssembledView1;
  view.SetSlidePosition(2345.6L);
  window.resize(1600, 800);
  ASSERT_TRUE(WaitWithEvents([&] { return view.Sheet().Width() == 1600; }));
  EXPECT_EQ(view.SlidePosition(), 2345.6L);
  EXPECT_EQ(view.Sheet().SlideShift(), RoundHalfEven(2345.6L * 0.16L));
  // A low window: the front is drawn at the width whose front, read-out and
  // panel fit.
  window.resize(1600, 500);
  ASSERT_TRUE(WaitWithEvents([&] { return view.Sheet().Width() < 1600; }));
  const int below = view.ReadoutArea().height() + window.TeachPanel1->height();
  EXPECT_GT(view.Sheet().Width(), 0);
  EXPECT_EQ(view.Sheet().Width(), FrontWidthToFit(1600, view.height() - below));
  EXPECT_LE(view.Sheet().View().Height() + below, view.height());
}

struct ReadoutCase {
  std::string name;
  int width;
  WorkedExample example;
};

std::vector<ReadoutCase> ReadoutCases() {
  std::vector<ReadoutCase> cases;
  for (const int width : {700, 1920, 3840}) {
    for (const WorkedExample& example : WorkedExamples()) {
      cases.push_back({"Width" + std::to_string(width) + "_" + std::string(example.name), width, example});
    }
  }
  return cases;
}

class AssembledReadout : public WindowFixture, public ::testing::WithParamInterface<ReadoutCase> {};

// At the example's setting, with the hairline where the guide says to read,
// the read-out shows the guide's answer, to the precision it shows.
TEST_P(AssembledReadout, ShowsTheWorkedExamplesAnswer) {
  const ReadoutCase& row = GetParam();
  const WorkedExample& example = row.example;
  // The view alone: some widths are narrower than the window's tool strip.
  TAssembledView view(kStandardPixelsPerInch, testing::SheetFace(), nullptr);
  view.resize(row.width, 1200);
  view.show();
  QApplication::processEvents();
  ASSERT_EQ(view.Sheet().Width(), row.width);
  const Extended position = SettingOf(example);
  view.SetSlidePosition(position);
  const AssembledRule& rule = view.Sheet().Rule();
  view.SetHairlineColumn(rule.Column(example.readAt.scale, example.readAt.value, position));

  const ScaleReading reading = rule.Read(example.answerScale, view.HairlineColumn(), view.SlidePosition());
  ASSERT_TRUE(reading.onScale);
  const Extended shown = reading.value * example.unitsPerValue;
  const Extended precision = reading.resolution * example.unitsPerValue;
  EXPECT_LE(std::fabs(static_cast<double>(shown - example.answer)), static_cast<double>(precision))
      << "read " << static_cast<double>(shown) << " to " << static_cast<double>(precision);
  // The line shows that reading: a time as hours and minutes, a number to its resolution.
  // (The economy and row A both show a tenth of their scale's value.)
  const std::string text = example.answerScale == RuleScale::kBody
                               ? FormatHours(reading.value, reading.resolution)
                               : FormatReading(reading.value / 10, reading.resolution / 10);
  EXPECT_NE(view.Readout().toStdString().find(text), std::string::npos) << view.Readout().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Guide, AssembledReadout, ::testing::ValuesIn(ReadoutCases()), RowName());

}  // namespace
}  // namespace slide_rule
