// Solving and practice under the assembled view: each kind of problem typed
// and solved on the rule, the refusals, a practice round judged and scored,
// and the panel's controls in the tab order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/Practice.h"
#include "drawing/RuleProblems.h"
#include "tests/support/NamedCases.h"
#include "tests/window/WaitWithEvents.h"
#include "tests/window/WindowFixture.h"
#include "window/AssembledView.h"
#include "window/TeachPanel.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

using K = ProblemKind;

// Typed into a box; text beyond the test keyboard's ASCII arrives as an input
// method would hand it over.
void Type(QLineEdit* box, const QString& text) { box->insert(text); }

class TeachPanelTest : public WindowFixture {
 protected:
  // The window shown with its assembled view up, wide enough for the panel.
  void Show(TfrmSlideRule& window) {
    window.resize(1200, 800);
    window.show();
    QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(window.TeachPanel1->isVisible());
  }

  // Waits for the slide to reach the setting it is on its way to.
  static ::testing::AssertionResult Reached(QSignalSpy& reached) {
    return WaitWithEvents([&] { return reached.count() > 0; });
  }
};

struct SolveCase {
  const char* name;
  K kind;
  std::vector<const char*> typed;  // as the user types the known values
  Problem problem;                 // what they mean
};

void PrintTo(const SolveCase& row, std::ostream* out) { *out << row.name; }

const SolveCase kSolveCases[] = {
    {"Economy", K::kEconomy, {"420", "30"}, {K::kEconomy, {420, 30}}},
    {"EconomyTypedFullWidth", K::kEconomy, {"７２０", "４５"}, {K::kEconomy, {720, 45}}},
    {"Distance", K::kDistance, {"14", "45"}, {K::kDistance, {14, 45}}},
    {"Fuel", K::kFuel, {"350", "12.5"}, {K::kFuel, {350, 12.5L}}},
    {"Time", K::kTime, {"150", "80"}, {K::kTime, {150, 80}}},
    {"MinutesToHours", K::kMinutesToHours, {"135"}, {K::kMinutesToHours, {135}}},
    {"KmToMiles", K::kKmToMiles, {"100"}, {K::kKmToMiles, {100}}},
    {"KmhToKnots", K::kKmhToKnots, {"90"}, {K::kKmhToKnots, {90}}},
    {"LitresToGallons", K::kLitresToGallons, {" 40 "}, {K::kLitresToGallons, {40}}},
};

class SolveTyped : public TeachPanelTest, public ::testing::WithParamInterface<SolveCase> {};

// The slide goes to the solver's setting, the marks show it, the hairline
// stands where to read, the steps are listed, the true answer stands beside
// what the rule shows at this width, and a screen reader is told the steps.
TEST_P(SolveTyped, SetsTheRuleAndSaysHow) {
  const SolveCase& row = GetParam();
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(Show(window));
  TTeachPanel& panel = *window.TeachPanel1;
  TAssembledView& view = *window.AssembledView1;
  QSignalSpy reached(&view, &TAssembledView::SettingReached);
  panel.cbKind->setCurrentIndex(static_cast<int>(row.kind));
  for (std::size_t i = 0; i < row.typed.size(); ++i) Type(panel.edKnown[i], QString::fromUtf8(row.typed[i]));
  EXPECT_EQ(panel.edKnown[1]->isVisible(), row.typed.size() == 2);
  QTest::mouseClick(panel.btSolve, Qt::LeftButton);

  const Solution solution = Solve(row.problem);
  ASSERT_TRUE(solution.Solved()) << solution.reason;
  ASSERT_TRUE(Reached(reached));
  EXPECT_EQ(view.SlidePosition(), solution.position);
  ASSERT_TRUE(view.Marks().has_value());
  EXPECT_EQ(view.Marks()->body.value, solution.setting.body.value);
  EXPECT_EQ(view.Marks()->readAt.value, solution.setting.readAt.value);
  const AssembledRule& rule = view.Sheet().Rule();
  EXPECT_EQ(view.HairlineColumn(),
            rule.Column(solution.setting.readAt.scale, solution.setting.readAt.value, solution.position));

  std::vector<std::string> listed;
  for (int i = 0; i < panel.lbSteps->count(); ++i) listed.push_back(panel.lbSteps->item(i)->text().toStdString());
  EXPECT_EQ(listed, solution.steps);
  EXPECT_TRUE(panel.lbTrueAnswer->text().contains(QString::fromStdString(TrueAnswerText(solution))));
  const std::string shown = AnswerText(solution, ShownAt(solution, rule));
  EXPECT_TRUE(panel.lbRuleAnswer->text().contains(QString::fromStdString(shown))) << shown;
  EXPECT_TRUE(view.accessibleDescription().contains(QString::fromStdString(solution.steps.front())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolveTyped, ::testing::ValuesIn(kSolveCases), RowName());

struct RefusalCase {
  const char* name;
  K kind;
  std::vector<const char*> typed;
  Problem problem;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

const RefusalCase kRefusalCases[] = {
    {"ZeroFuel", K::kEconomy, {"420", "0"}, {K::kEconomy, {420, 0}}},
    {"NotANumber", K::kTime, {"150", "速い"}, {K::kTime, {150, std::numeric_limits<Extended>::quiet_NaN()}}},
    {"Empty", K::kKmToMiles, {""}, {K::kKmToMiles, {std::numeric_limits<Extended>::quiet_NaN()}}},
    {"FiveDecadesOff", K::kKmToMiles, {"100000000"}, {K::kKmToMiles, {1e8L}}},
};

class RefuseTyped : public TeachPanelTest, public ::testing::WithParamInterface<RefusalCase> {};

// A problem the rule cannot show says so and why, and leaves the slide and
// the marks alone.
TEST_P(RefuseTyped, SaysWhy) {
  const RefusalCase& row = GetParam();
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(Show(window));
  TTeachPanel& panel = *window.TeachPanel1;
  TAssembledView& view = *window.AssembledView1;
  // A problem solved first, so that its marks and steps must go.
  QTest::keyClicks(panel.edKnown[0], QStringLiteral("420"));
  QTest::keyClicks(panel.edKnown[1], QStringLiteral("30"));
  QTest::mouseClick(panel.btSolve, Qt::LeftButton);
  QSignalSpy reached(&view, &TAssembledView::SettingReached);
  ASSERT_TRUE(Reached(reached));
  const Extended before = view.SlidePosition();

  panel.cbKind->setCurrentIndex(static_cast<int>(row.kind));
  for (std::size_t i = 0; i < row.typed.size(); ++i) {
    panel.edKnown[i]->clear();
    Type(panel.edKnown[i], QString::fromUtf8(row.typed[i]));
  }
  QTest::keyClick(panel.edKnown[0], Qt::Key_Return);
  const Solution solution = Solve(row.problem);
  ASSERT_FALSE(solution.Solved());
  EXPECT_TRUE(panel.lbVerdict->text().contains(QString::fromStdString(solution.reason))) << solution.reason;
  EXPECT_FALSE(view.Animating());
  EXPECT_EQ(view.SlidePosition(), before);
  EXPECT_FALSE(view.Marks().has_value());
  EXPECT_EQ(panel.lbSteps->count(), 0);
  EXPECT_TRUE(panel.lbRuleAnswer->text().isEmpty());
  EXPECT_TRUE(view.accessibleDescription().contains(QString::fromStdString(solution.reason)));
}

INSTANTIATE_TEST_SUITE_P(Impossible, RefuseTyped, ::testing::ValuesIn(kRefusalCases), RowName());

// A round of practice: the problem is posed; the slide set right and the
// rule's reading typed is accepted; a reading far off is refused with the
// right setting shown; what is not a number is not judged; the score counts.
TEST_F(TeachPanelTest, PracticeJudgesTheReadingAndKeepsTheScore) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(Show(window));
  TTeachPanel& panel = *window.TeachPanel1;
  TAssembledView& view = *window.AssembledView1;
  QTest::mouseClick(panel.btPracticeMode, Qt::LeftButton);
  EXPECT_FALSE(panel.cbKind->isVisible());
  ASSERT_TRUE(panel.Shown().has_value());
  Solution posed = *panel.Shown();
  ASSERT_TRUE(posed.Solved());
  const QuantityText& firstKnown = TextOf(InfoOf(posed.problem.kind).known[0]);
  EXPECT_TRUE(panel.lbProblem->text().contains(
      QString::fromUtf8(firstKnown.name.data(), static_cast<qsizetype>(firstKnown.name.size()))));
  EXPECT_FALSE(view.Marks().has_value()) << "the answer is not given away";

  // The user sets the slide and the hairline, and types what the rule shows.
  view.SetSlidePosition(posed.position);
  const AssembledRule& rule = view.Sheet().Rule();
  view.SetHairlineColumn(rule.Column(posed.setting.readAt.scale, posed.setting.readAt.value, posed.position));
  const ShownAnswer shown = ShownAt(posed, rule);
  QTest::keyClicks(panel.edReading, QString::fromStdString(shown.text));
  QTest::mouseClick(panel.btJudge, Qt::LeftButton);
  EXPECT_EQ(panel.Score().Right(), 1);
  EXPECT_EQ(panel.Score().Tries(), 1);
  EXPECT_EQ(panel.lbScore->text().toStdString(), panel.Score().Text());
  EXPECT_EQ(panel.lbVerdict->text().toStdString(),
            Judge(posed, rule, *ParseAnswer(shown.text, InfoOf(posed.problem.kind).answerAsHours)).message);
  EXPECT_FALSE(view.Marks().has_value());

  // Not a number: told so, not counted.
  QTest::mouseClick(panel.btPose, Qt::LeftButton);
  posed = *panel.Shown();
  Type(panel.edReading, QStringLiteral("わからない"));
  QTest::keyClick(panel.edReading, Qt::Key_Return);
  EXPECT_EQ(panel.Score().Tries(), 1);
  EXPECT_FALSE(panel.lbVerdict->text().isEmpty());

  // Far off: refused, the right setting shown and the slide sent there.
  QSignalSpy reached(&view, &TAssembledView::SettingReached);
  panel.edReading->clear();
  const Extended farOff = ShownAt(posed, rule).value * 3;
  const std::string typed =
      InfoOf(posed.problem.kind).answerAsHours ? FormatHours(farOff, 1) : FormatReading(farOff, 0.01L);
  QTest::keyClicks(panel.edReading, QString::fromStdString(typed));
  QTest::mouseClick(panel.btJudge, Qt::LeftButton);
  EXPECT_EQ(panel.Score().Right(), 1);
  EXPECT_EQ(panel.Score().Tries(), 2);
  EXPECT_EQ(panel.lbScore->text().toStdString(), panel.Score().Text());
  const Judgement judgement = Judge(posed, rule, *ParseAnswer(typed, InfoOf(posed.problem.kind).answerAsHours));
  ASSERT_FALSE(judgement.accepted);
  EXPECT_EQ(panel.lbVerdict->text().toStdString(), judgement.message);
  ASSERT_TRUE(Reached(reached));
  EXPECT_EQ(view.SlidePosition(), posed.position);
  ASSERT_TRUE(view.Marks().has_value());
  EXPECT_EQ(view.Marks()->body.value, posed.setting.body.value);
  EXPECT_EQ(panel.lbSteps->count(), static_cast<int>(posed.steps.size()));

  // Read off the setting shown, the answer no longer counts.
  panel.edReading->clear();
  QTest::keyClicks(panel.edReading, QString::fromStdString(ShownAt(posed, rule).text));
  QTest::keyClick(panel.edReading, Qt::Key_Return);
  QTest::mouseClick(panel.btJudge, Qt::LeftButton);
  EXPECT_EQ(panel.Score().Right(), 1);
  EXPECT_EQ(panel.Score().Tries(), 2);
  // The next problem is judged again.
  QTest::mouseClick(panel.btPose, Qt::LeftButton);
  QTest::keyClicks(panel.edReading, QStringLiteral("1"));
  QTest::mouseClick(panel.btJudge, Qt::LeftButton);
  EXPECT_EQ(panel.Score().Tries(), 3);
}

// From the view, Tab walks the panel's controls in reading order, skipping
// those of the mode not shown, and on to the guide's button. The two modes
// are one stop, as the views' toggle is: the arrows move between them.
// What the rule shows belongs to the view's width: after a resize the panel
// and the screen reader say what the narrower rule shows, not the old one.
TEST_F(TeachPanelTest, TheRuleAnswerFollowsAResize) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_NO_FATAL_FAILURE(Show(window));
  TTeachPanel& panel = *window.TeachPanel1;
  TAssembledView& view = *window.AssembledView1;
  const int wide = view.Sheet().Width();
  window.resize(700, 800);
  ASSERT_TRUE(WaitWithEvents([&] { return view.Sheet().Width() < wide; }));
  const int narrow = view.Sheet().Width();
  window.resize(1200, 800);
  ASSERT_TRUE(WaitWithEvents([&] { return view.Sheet().Width() == wide; }));

  // A speed whose knots the two widths show apart, so that a stale answer shows.
  const AssembledRule wideRule(wide);
  const AssembledRule narrowRule(narrow);
  std::optional<Solution> solution;
  for (int kmh = 100; kmh < 200 && !solution; ++kmh) {
    const Solution candidate = Solve({K::kKmhToKnots, {static_cast<Extended>(kmh)}});
    if (AnswerText(candidate, ShownAt(candidate, wideRule)) != AnswerText(candidate, ShownAt(candidate, narrowRule))) {
      solution = candidate;
    }
  }
  ASSERT_TRUE(solution.has_value());
  QSignalSpy reached(&view, &TAssembledView::SettingReached);
  panel.cbKind->setCurrentIndex(static_cast<int>(K::kKmhToKnots));
  Type(panel.edKnown[0], QString::number(static_cast<double>(solution->problem.known[0])));
  QTest::mouseClick(panel.btSolve, Qt::LeftButton);
  ASSERT_TRUE(Reached(reached));

  window.resize(700, 800);
  ASSERT_TRUE(WaitWithEvents([&] { return view.Sheet().Width() == narrow; }));
  const QString shown = QString::fromStdString(AnswerText(*solution, ShownAt(*solution, narrowRule)));
  EXPECT_TRUE(panel.lbRuleAnswer->text().contains(shown)) << panel.lbRuleAnswer->text().toStdString();
  EXPECT_TRUE(view.accessibleDescription().contains(shown));
}

TEST_F(TeachPanelTest, TheControlsAreInTheTabOrder) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.resize(1200, 800);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
  TTeachPanel& panel = *window.TeachPanel1;
  const auto walk = [&](std::initializer_list<QWidget*> expected) {
    window.AssembledView1->setFocus(Qt::TabFocusReason);
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString() << " expected, "
                                                   << QApplication::focusWidget()->objectName().toStdString();
    }
  };
  walk({panel.btSolveMode, panel.cbKind, panel.edKnown[0], panel.edKnown[1], panel.btSolve, panel.lbSteps,
        window.btGuide});
  panel.cbKind->setCurrentIndex(static_cast<int>(K::kKmToMiles));
  walk({panel.btSolveMode, panel.cbKind, panel.edKnown[0], panel.btSolve});

  panel.btSolveMode->setFocus(Qt::TabFocusReason);
  QTest::keyClick(panel.btSolveMode, Qt::Key_Right);
  ASSERT_EQ(QApplication::focusWidget(), panel.btPracticeMode);
  QTest::keyClick(panel.btPracticeMode, Qt::Key_Space);
  ASSERT_TRUE(panel.btPose->isVisible());
  walk({panel.btPracticeMode, panel.btPose, panel.edReading, panel.btJudge, panel.lbSteps, window.btGuide});
}

}  // namespace
}  // namespace slide_rule
