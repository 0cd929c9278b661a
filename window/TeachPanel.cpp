/*
 * Runs the assembled view's slide in two modes that share one optional solution. Solving builds a
 * Problem from the typed values and shows the result at once; practice solves the posed problem
 * just the same, but keeps the answer hidden until a reading is judged and found off. An answer
 * that is shown goes through ShowSteps, which marks the view, starts the slide and fills the
 * explanation. The view's signals are handled from the stored solution, so it has to be set before
 * the slide is sent off.
 */
#include "window/TeachPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/ProblemTexts.h"

#include "window/AssembledView.h"

namespace slide_rule {

namespace {

// The panel's words, each said once here.
constexpr const char* kSolveMode = "解く";
constexpr const char* kPracticeMode = "練習";
constexpr const char* kSolveButton = "滑尺を合わせる";
constexpr const char* kPoseButton = "出題";
constexpr const char* kJudgeButton = "判定";
constexpr const char* kStepsName = "手順";
constexpr const char* kReadingName = "読んだ値";
constexpr const char* kTrueAnswer = "真の値: ";
constexpr const char* kRuleAnswer = "この幅の目盛で: ";
constexpr const char* kRefused = "この問題は計算尺では示せません: ";
constexpr const char* kProblem = "問題: ";
constexpr const char* kAsked = " → ";
constexpr const char* kSetAndRead = "滑尺を合わせ、読んだ値を入れて判定を押してください。";
constexpr const char* kNotANumber = "数値を入れてください (時間は 1:15 のように)。";
constexpr int kStepsRows = 6;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// With two known values the line reads 問題: name value unit、name value unit → name (unit); the
// separator goes before each known value but the first.
QString ProblemText(const Problem& problem) {
  const ProblemKindInfo& info = InfoOf(problem.kind);
  QString text = Text(kProblem);
  for (std::size_t i = 0; i < info.known.size(); ++i) {
    const QuantityText& known = TextOf(info.known[i]);
    if (i > 0) text += QStringLiteral("、");
    text += Text(known.name) + QLatin1Char(' ') + QString::fromStdString(NumberText(problem.known[i])) +
            QLatin1Char(' ') + Text(known.unit);
  }
  const QuantityText& asked = TextOf(info.answer);
  return text + Text(kAsked) + Text(asked.name) + QStringLiteral(" (") + Text(asked.unit) + QLatin1Char(')');
}

template <class Control>
Control* Named(Control* control, const char* objectName) {
  control->setObjectName(QLatin1String(objectName));
  return control;
}

// Plain text is set outright because a QLabel otherwise guesses the format, and a text that looks
// like markup would be rendered as such.
QLabel* MakeLabel(QWidget* parent, const char* objectName) {
  auto* label = Named(new QLabel(parent), objectName);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

TTeachPanel::TTeachPanel(TAssembledView& view, PracticeEngine& engine, QWidget* parent)
    : QWidget(parent), view_(view), engine_(engine) {
  setObjectName(QStringLiteral("TeachPanel"));
  btSolveMode = Named(new QPushButton(Text(kSolveMode), this), "btSolveMode");
  btPracticeMode = Named(new QPushButton(Text(kPracticeMode), this), "btPracticeMode");
  // Auto-exclusive buttons exclude each other only among siblings of one parent, so both are
  // children of the panel itself.
  for (QPushButton* mode : {btSolveMode, btPracticeMode}) {
    mode->setCheckable(true);
    mode->setAutoExclusive(true);
  }
  btSolveMode->setChecked(true);

  solveRow_ = new QWidget(this);
  cbKind = Named(new QComboBox(solveRow_), "cbKind");
  for (const ProblemKindInfo& info : ProblemKinds()) cbKind->addItem(Text(info.name));
  auto* solveLayout = new QHBoxLayout(solveRow_);
  solveLayout->setContentsMargins(0, 0, 0, 0);
  solveLayout->addWidget(cbKind);
  for (int i = 0; i < 2; ++i) {
    lbKnown_[i] = MakeLabel(solveRow_, "lbKnown");
    edKnown[i] = Named(new QLineEdit(solveRow_), i == 0 ? "edKnown1" : "edKnown2");
    lbKnownUnit_[i] = MakeLabel(solveRow_, "lbKnownUnit");
    lbKnown_[i]->setBuddy(edKnown[i]);
    solveLayout->addWidget(lbKnown_[i]);
    solveLayout->addWidget(edKnown[i]);
    solveLayout->addWidget(lbKnownUnit_[i]);
    connect(edKnown[i], &QLineEdit::returnPressed, this, &TTeachPanel::SolveTyped);
  }
  btSolve = Named(new QPushButton(Text(kSolveButton), solveRow_), "btSolve");
  solveLayout->addWidget(btSolve);
  solveLayout->addStretch(1);

  practiceRow_ = new QWidget(this);
  btPose = Named(new QPushButton(Text(kPoseButton), practiceRow_), "btPose");
  lbProblem = MakeLabel(practiceRow_, "lbProblem");
  edReading = Named(new QLineEdit(practiceRow_), "edReading");
  edReading->setAccessibleName(Text(kReadingName));
  lbReadingUnit_ = MakeLabel(practiceRow_, "lbReadingUnit");
  btJudge = Named(new QPushButton(Text(kJudgeButton), practiceRow_), "btJudge");
  lbScore = MakeLabel(practiceRow_, "lbScore");
  auto* practiceLayout = new QHBoxLayout(practiceRow_);
  practiceLayout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control :
       std::initializer_list<QWidget*>{btPose, lbProblem, edReading, lbReadingUnit_, btJudge, lbScore}) {
    practiceLayout->addWidget(control);
  }
  practiceLayout->addStretch(1);
  practiceRow_->setVisible(false);

  lbTrueAnswer = MakeLabel(this, "lbTrueAnswer");
  lbRuleAnswer = MakeLabel(this, "lbRuleAnswer");
  lbVerdict = MakeLabel(this, "lbVerdict");
  lbVerdict->setWordWrap(true);
  lbSteps = Named(new QListWidget(this), "lbSteps");
  lbSteps->setAccessibleName(Text(kStepsName));
  // Room for six lines, the frame at top and bottom and 4 pixels more: with a line spacing of 16
  // and a frame of 1 that is 96 + 2 + 4 = 102.
  lbSteps->setFixedHeight(lbSteps->fontMetrics().lineSpacing() * kStepsRows + 2 * lbSteps->frameWidth() + 4);

  auto* top = new QHBoxLayout;
  top->addWidget(btSolveMode);
  top->addWidget(btPracticeMode);
  top->addWidget(solveRow_);
  top->addWidget(practiceRow_);
  top->addStretch(1);
  auto* answers = new QHBoxLayout;
  answers->addWidget(lbTrueAnswer);
  answers->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
  answers->addWidget(lbRuleAnswer);
  answers->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(answers);
  layout->addWidget(lbVerdict);
  layout->addWidget(lbSteps);

  connect(btSolve, &QPushButton::clicked, this, &TTeachPanel::SolveTyped);
  connect(btPose, &QPushButton::clicked, this, &TTeachPanel::PoseNext);
  connect(btJudge, &QPushButton::clicked, this, &TTeachPanel::JudgeTyped);
  connect(edReading, &QLineEdit::returnPressed, this, &TTeachPanel::JudgeTyped);
  // The two mode buttons exclude each other, so this one toggles at each change of mode and its
  // state alone tells ShowPractice which row to show.
  connect(btPracticeMode, &QPushButton::toggled, this, &TTeachPanel::ShowPractice);
  connect(cbKind, &QComboBox::currentIndexChanged, this, [this] { ShowKind(); });
  // At the setting, the hairline stands where the answer is read.
  connect(&view_, &TAssembledView::SettingReached, this, [this] {
    if (!solution_ || !solution_->Solved()) return;
    const RuleSetting& setting = solution_->setting;
    // The column depends on where the slide stands, so it is worked out on arrival and not when
    // the slide is sent.
    view_.SetHairlineColumn(
        view_.Sheet().Rule().Column(setting.readAt.scale, setting.readAt.value, view_.SlidePosition()));
  });
  // A shown answer is the rule's at the view's width: a resize may change it.
  connect(&view_, &TAssembledView::Redrawn, this, [this] {
    // An empty rule answer also means a posed problem that is still open; without this test a
    // resize would give its answer away.
    if (!solution_ || !solution_->Solved() || lbRuleAnswer->text().isEmpty()) return;
    ShowRuleAnswer(*solution_, ShownAt(*solution_, view_.Sheet().Rule()));
    Explain(*solution_);
  });
  // The combo box took its first item before its signal was connected, so the labels are filled by
  // hand this once.
  ShowKind();
}

// The combo box lists the kinds in the order of ProblemKinds, so its index picks the kind; the -1
// of an empty selection is raised to 0. Boxes past the kind's known values are hidden and keep
// their old text.
void TTeachPanel::ShowKind() {
  const ProblemKindInfo& info = ProblemKinds()[static_cast<std::size_t>(std::max(0, cbKind->currentIndex()))];
  for (std::size_t i = 0; i < 2; ++i) {
    const bool used = i < info.known.size();
    for (QWidget* control : std::initializer_list<QWidget*>{lbKnown_[i], edKnown[i], lbKnownUnit_[i]}) {
      control->setVisible(used);
    }
    if (!used) continue;
    const QuantityText& known = TextOf(info.known[i]);
    lbKnown_[i]->setText(Text(known.name));
    lbKnownUnit_[i]->setText(Text(known.unit));
    edKnown[i]->setAccessibleName(Text(known.name) + QLatin1Char(' ') + Text(known.unit));
  }
}

// Runs for both directions of the mode switch. Dropping the solution first keeps the view's
// handlers from acting on the mode just left; the score is kept, so coming back to practice
// continues it with a new problem.
void TTeachPanel::ShowPractice(bool practice) {
  solveRow_->setVisible(!practice);
  practiceRow_->setVisible(practice);
  solution_.reset();
  ClearSetting();
  lbTrueAnswer->clear();
  lbRuleAnswer->clear();
  lbVerdict->clear();
  if (!practice) return;
  lbScore->setText(QString::fromStdString(score_.Text()));
  PoseNext();
}

// Takes marks, steps and explanation away but leaves the slide, the stored solution and the answer
// labels to the caller. A caller with an explanation of its own sets it afterwards, since this
// empties it.
void TTeachPanel::ClearSetting() {
  view_.SetMarks(std::nullopt);
  view_.SetExplanation({});
  lbSteps->clear();
}

void TTeachPanel::SolveTyped() {
  const ProblemKind kind = ProblemKinds()[static_cast<std::size_t>(std::max(0, cbKind->currentIndex()))].kind;
  Problem problem{kind, {}};
  for (std::size_t i = 0; i < InfoOf(kind).known.size(); ++i) {
    // Anything not a number is the solver's to refuse, with its reason.
    problem.known[i] = ParseAnswer(edKnown[i]->text().toStdString(), false).value_or(std::nan(""));
  }
  ShowSolution(Solve(problem));
}

// Explain reads the two answer labels, so callers fill those before coming here. The slide's
// arrival is handled through solution_, which must already hold this solution.
void TTeachPanel::ShowSteps(const Solution& solution) {
  lbSteps->clear();
  for (const std::string& step : solution.steps) lbSteps->addItem(QString::fromStdString(step));
  view_.SetMarks(solution.setting);
  view_.AnimateSlideTo(solution.position);
  Explain(solution);
}

void TTeachPanel::ShowRuleAnswer(const Solution& solution, const ShownAnswer& shown) {
  lbRuleAnswer->setText(Text(kRuleAnswer) + QString::fromStdString(AnswerText(solution, shown)));
}

// One line per step, then the true answer, then the rule's, these two taken from the labels as
// they stand.
void TTeachPanel::Explain(const Solution& solution) {
  QString explanation;
  for (const std::string& step : solution.steps) explanation += QString::fromStdString(step) + QLatin1Char('\n');
  view_.SetExplanation(explanation + lbTrueAnswer->text() + QLatin1Char('\n') + lbRuleAnswer->text());
}

void TTeachPanel::ShowSolution(const Solution& solution) {
  // A refused problem is stored as well: the view's handlers see that it is not solved and do
  // nothing.
  solution_ = solution;
  lbVerdict->clear();
  if (!solution.Solved()) {
    ClearSetting();
    lbTrueAnswer->clear();
    lbRuleAnswer->clear();
    lbVerdict->setText(Text(kRefused) + QString::fromStdString(solution.reason));
    view_.SetExplanation(lbVerdict->text());
    return;
  }
  const ShownAnswer shown = ShownAt(solution, view_.Sheet().Rule());
  lbTrueAnswer->setText(Text(kTrueAnswer) + QString::fromStdString(TrueAnswerText(solution)));
  ShowRuleAnswer(solution, shown);
  ShowSteps(solution);
}

// The problem is solved as it is posed, so judging has its solution ready, but only its text is
// shown. Marks and answers of the problem before are cleared, as they would otherwise stand beside
// the new one.
void TTeachPanel::PoseNext() {
  solution_ = Solve(PoseProblem(engine_));
  ClearSetting();
  lbProblem->setText(ProblemText(solution_->problem));
  lbReadingUnit_->setText(Text(TextOf(InfoOf(solution_->problem.kind).answer).unit));
  lbVerdict->setText(Text(kSetAndRead));
  view_.SetExplanation(lbProblem->text());
  edReading->clear();
  btJudge->setEnabled(true);
  lbTrueAnswer->clear();
  lbRuleAnswer->clear();
}

void TTeachPanel::JudgeTyped() {
  // One judgement a problem: what is read after the answer is shown does not count.
  if (!solution_ || !btJudge->isEnabled()) return;
  const bool asHours = InfoOf(solution_->problem.kind).answerAsHours;
  const std::optional<Extended> typed = ParseAnswer(edReading->text().toStdString(), asHours);
  // Returning before Record and before the button is disabled means a mistyped reading costs
  // nothing and may be corrected.
  if (!typed) {
    lbVerdict->setText(Text(kNotANumber));
    return;
  }
  const Judgement judgement = Judge(*solution_, view_.Sheet().Rule(), *typed);
  score_.Record(judgement);
  btJudge->setEnabled(false);
  btPose->setFocus();
  lbScore->setText(QString::fromStdString(score_.Text()));
  lbVerdict->setText(QString::fromStdString(judgement.message));
  view_.SetExplanation(lbProblem->text() + QLatin1Char('\n') + lbVerdict->text());
  // An accepted reading leaves both answer labels empty, which also keeps the resize handler
  // quiet.
  if (judgement.accepted) return;
  // Off: the right setting, shown as a solution is.
  lbTrueAnswer->setText(Text(kTrueAnswer) + QString::fromStdString(TrueAnswerText(*solution_)));
  ShowRuleAnswer(*solution_, judgement.rule);
  ShowSteps(*solution_);
}

}  // namespace slide_rule
