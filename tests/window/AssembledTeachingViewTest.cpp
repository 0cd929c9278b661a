// The assembled view's read-out beside the hairline, what it tells a screen
// reader, and the slide's way to a setting with the setting's marks.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/WorkedExamples.h"
#include "raster/SettingMarks.h"
#include "tests/support/NamedCases.h"
#include "tests/support/SheetFace.h"
#include "tests/window/WaitWithEvents.h"
#include "units/Units.h"
#include "window/AssembledView.h"

namespace slide_rule {
namespace {

QRgb Rgb(TColor color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

QImage Shown(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The view alone, shown at a size.
class ShownView {
 public:
  ShownView(int width, int height) : view(kStandardPixelsPerInch, testing::SheetFace(), nullptr) {
    view.resize(width, height);
    view.show();
    QApplication::processEvents();
  }
  TAssembledView view;
};

struct BesideCase {
  const char* name;
  int fromRightEdge;  // the hairline's column, counted from the view's right edge
  bool textOnTheRight;
};

void PrintTo(const BesideCase& row, std::ostream* out) { *out << row.name; }

class ReadoutBeside : public ::testing::TestWithParam<BesideCase> {};

// The values stand in the strip under the front beside the hairline, which
// runs down through the strip to them: right of it, or left where the right
// edge is near. The rest of the strip is blank.
TEST_P(ReadoutBeside, TheHairline) {
  const BesideCase& row = GetParam();
  ShownView shown(1000, 500);
  TAssembledView& view = shown.view;
  view.SetHairlineColumn(view.width() - row.fromRightEdge);
  const int hairline = view.HairlineColumn();
  const QRect box = view.ReadoutBox();
  const QRect strip = view.ReadoutArea();
  ASSERT_TRUE(strip.contains(box));
  const int gap = row.textOnTheRight ? box.left() - hairline : hairline - box.right();
  EXPECT_GT(gap, 0);
  EXPECT_LT(gap, box.height() / 4) << "the text is not near the hairline";

  const QImage image = Shown(view);
  const QRgb blank = image.pixel(strip.right(), strip.bottom());
  int inked = 0;
  for (int y = strip.top(); y <= strip.bottom(); ++y) {
    ASSERT_EQ(image.pixel(hairline, y), Rgb(kHairlineColor)) << y;
    for (int x = 0; x < strip.width(); ++x) {
      if (x == hairline) continue;
      if (box.contains(x, y)) {
        inked += image.pixel(x, y) != blank ? 1 : 0;
      } else {
        ASSERT_EQ(image.pixel(x, y), blank) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(inked, 0) << "no text in the read-out's box";
}

INSTANTIATE_TEST_SUITE_P(Readout, ReadoutBeside,
                         ::testing::Values(BesideCase{"NearTheLeftEdge", 990, true},
                                           BesideCase{"InTheMiddle", 500, true},
                                           BesideCase{"NearTheRightEdge", 20, false}),
                         RowName());

// What the screen holds after moves, each of which repaints only what it
// changed.
QImage OnScreen(QWidget& widget) {
  QApplication::processEvents();
  return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

struct RepaintCase {
  const char* name;
  std::function<void(TAssembledView&)> moves;
};

void PrintTo(const RepaintCase& row, std::ostream* out) { *out << row.name; }

const RepaintCase kRepaintCases[] = {
    {"HairlineAcrossToTheRightEdge",
     [](TAssembledView& view) {
       for (const int column : {100, 600, view.width() - 20, 300}) {
         view.SetHairlineColumn(column);
         QApplication::processEvents();
       }
     }},
    {"SlideMovedUnderTheHairline",
     [](TAssembledView& view) {
       view.SetHairlineColumn(view.Sheet().Rule().WindowLeft() + 300);
       for (const Extended position : {1000.0L, 3000.0L, -2000.0L, 0.0L}) {
         view.SetSlidePosition(position);
         QApplication::processEvents();
       }
     }},
    {"ToASettingAndItsMarksTakenAway",
     [](TAssembledView& view) {
       const WorkedExample& example = WorkedExamples().front();
       QSignalSpy reached(&view, &TAssembledView::SettingReached);
       view.SetMarks(example);
       view.AnimateSlideTo(SettingOf(example));
       ASSERT_TRUE(WaitWithEvents([&] { return reached.count() == 1; }));
       view.SetHairlineColumn(
           view.Sheet().Rule().Column(example.readAt.scale, example.readAt.value, SettingOf(example)));
       QApplication::processEvents();
       view.SetMarks(std::nullopt);
     }},
};

class RepaintedScreen : public ::testing::TestWithParam<RepaintCase> {};

// ... is the view drawn afresh: nothing is left where the read-out, the
// hairline or a mark stood.
TEST_P(RepaintedScreen, IsTheViewDrawnAfresh) {
  ShownView shown(1000, 500);
  TAssembledView& view = shown.view;
  ASSERT_FALSE(OnScreen(view).isNull());
  ASSERT_NO_FATAL_FAILURE(GetParam().moves(view));
  const QImage screen = OnScreen(view);
  const QImage fresh = Shown(view);
  ASSERT_EQ(screen.size(), fresh.size());
  for (int y = 0; y < fresh.height(); ++y) {
    for (int x = 0; x < fresh.width(); ++x) ASSERT_EQ(screen.pixel(x, y), fresh.pixel(x, y)) << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, RepaintedScreen, ::testing::ValuesIn(kRepaintCases), RowName());

// A screen reader hears the read-out: the view's accessible name carries the
// values under the hairline and follows the slide; its description says
// what the view explains. (Qt announces the changes only to a live
// accessibility bus: tests/window/accessibility.sh listens there.)
TEST(AssembledAccessibility, TheNameFollowsTheSlide) {
  ShownView shown(1000, 500);
  TAssembledView& view = shown.view;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(accessible, nullptr);
  EXPECT_TRUE(accessible->text(QAccessible::Name).contains(view.Readout()));

  view.SetHairlineColumn(view.Sheet().Rule().WindowLeft() + 300);
  const QString before = view.Readout();
  QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_NE(view.Readout(), before);
  EXPECT_TRUE(accessible->text(QAccessible::Name).contains(view.Readout()));
  EXPECT_FALSE(accessible->text(QAccessible::Name).contains(before));

  const QString steps = QStringLiteral("滑尺の 42 を本尺の 3 に合わせる");
  view.SetExplanation(steps);
  EXPECT_EQ(accessible->text(QAccessible::Description), steps);
}

// The positions the view is painted at while the slide is on its way.
class PaintedPositions : public QObject {
 public:
  explicit PaintedPositions(TAssembledView& view) : view_(view) { view.installEventFilter(this); }
  std::vector<Extended> positions;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) positions.push_back(view_.SlidePosition());
    return false;
  }

 private:
  TAssembledView& view_;
};

struct WayCase {
  std::string name;
  Extended from;
  WorkedExample example;
};

std::vector<WayCase> WayCases() {
  std::vector<WayCase> cases;
  for (const WorkedExample& example : WorkedExamples()) {
    // From whichever end of the travel is farther, so the way is long.
    const Extended from = SettingOf(example) > 0 ? -kSlideTravel : kSlideTravel;
    cases.push_back({std::string(example.name), from, example});
  }
  return cases;
}

void PrintTo(const WayCase& row, std::ostream* out) { *out << row.name; }

class SlideToSetting : public ::testing::TestWithParam<WayCase> {};

// The slide goes there in steps, ends exactly at the setting, and its last
// frame is the view drawn at the setting outright: the front as the guide's
// picture of the setting draws it, with the hairline where to read.
TEST_P(SlideToSetting, EndsExactlyThereAsDrawnThere) {
  const WayCase& row = GetParam();
  const Extended setting = SettingOf(row.example);
  ShownView moving(1100, 500);
  TAssembledView& view = moving.view;
  view.SetSlidePosition(row.from);
  view.SetMarks(row.example);
  const int readColumn = view.Sheet().Rule().Column(row.example.readAt.scale, row.example.readAt.value, setting);
  view.SetHairlineColumn(readColumn);
  QApplication::processEvents();
  PaintedPositions painted(view);
  QSignalSpy reached(&view, &TAssembledView::SettingReached);

  view.AnimateSlideTo(setting);
  ASSERT_TRUE(view.Animating());
  ASSERT_TRUE(WaitWithEvents([&] { return reached.count() == 1; }));
  EXPECT_FALSE(view.Animating());
  EXPECT_EQ(view.SlidePosition(), setting);
  QApplication::processEvents();
  // On its way it was painted between the ends, each frame nearer the setting.
  std::vector<Extended> between;
  for (const Extended position : painted.positions) {
    if (position != row.from && position != setting) between.push_back(position);
  }
  EXPECT_GE(between.size(), 3u) << "the slide jumped";
  for (std::size_t i = 1; i < between.size(); ++i) {
    EXPECT_LE(fabsl(setting - between[i]), fabsl(setting - between[i - 1])) << "frame " << i;
  }

  ShownView placed(1100, 500);
  placed.view.SetSlidePosition(setting);
  placed.view.SetMarks(row.example);
  placed.view.SetHairlineColumn(readColumn);
  const QImage last = Shown(view);
  ASSERT_EQ(last, Shown(placed.view));

  TBitmap picture;
  picture.Reset(view.Sheet().View().Width(), view.Sheet().View().Height(), clWhite);
  picture.CopyBox(view.Sheet().View(), 0, 0, 0, 0, picture.Width(), picture.Height());
  for (const ColumnMark& mark : SettingMarks(view.Sheet().Rule(), row.example, setting)) DrawColumnMark(picture, mark);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      ASSERT_EQ(last.pixel(x, y) | 0xFF000000u, picture.DeviceScanLine(y)[x] | 0xFF000000u) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Guide, SlideToSetting, ::testing::ValuesIn(WayCases()), RowName());

// Taken over on its way by a key, the slide goes where the key sends it and
// the way ends without reaching the setting; hidden on its way, it stands
// at the setting at once.
TEST(SlideToSettingInterrupted, ByAKeyOrByHiding) {
  ShownView shown(1000, 500);
  TAssembledView& view = shown.view;
  QSignalSpy reached(&view, &TAssembledView::SettingReached);
  view.AnimateSlideTo(4000);
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_FALSE(view.Animating());
  EXPECT_EQ(view.SlidePosition(), 0);
  EXPECT_EQ(reached.count(), 0);

  view.AnimateSlideTo(-2500);
  view.hide();
  EXPECT_FALSE(view.Animating());
  EXPECT_EQ(view.SlidePosition(), -2500);
  EXPECT_EQ(reached.count(), 1);
}

}  // namespace
}  // namespace slide_rule
