#pragma once
// Under the assembled view's read-out: the rule that teaches. 解く takes a
// problem (a kind and its known values), sends the slide to the setting that
// solves it, marks where to set and where to read, lists the steps, and sets
// the true answer beside what the rule shows at this width; a problem the
// rule cannot show is refused with the reason. 練習 poses a problem, judges
// what the user reads off the slide they set, shows the right setting when
// the reading is off, and keeps the session's score.

#include <QWidget>
#include <optional>

#include "drawing/Practice.h"
#include "drawing/RuleProblems.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace slide_rule {

class TAssembledView;

class TTeachPanel : public QWidget {
  Q_OBJECT

 public:
  // Works the slide of `view`; problems are posed from `engine`. Both must
  // outlive the panel.
  TTeachPanel(TAssembledView& view, PracticeEngine& engine, QWidget* parent);

  // The controls, in the tab order.
  QPushButton* btSolveMode;
  QPushButton* btPracticeMode;
  QComboBox* cbKind;
  QLineEdit* edKnown[2];
  QPushButton* btSolve;
  QPushButton* btPose;
  QLineEdit* edReading;
  QPushButton* btJudge;
  QListWidget* lbSteps;
  // What is shown: the problem posed, the true answer and the rule's side by
  // side, the verdict, the score.
  QLabel* lbProblem;
  QLabel* lbTrueAnswer;
  QLabel* lbRuleAnswer;
  QLabel* lbVerdict;
  QLabel* lbScore;

  // The handlers of the buttons.
  void SolveTyped();
  void PoseNext();
  void JudgeTyped();
  void ShowPractice(bool practice);

  const std::optional<Solution>& Shown() const { return solution_; }
  const PracticeScore& Score() const { return score_; }

 private:
  void ShowKind();
  void ShowSolution(const Solution& solution);
  void ShowSteps(const Solution& solution);
  // The answer the rule shows at the view's width now, and the steps and
  // answers told to a screen reader.
  void ShowRuleAnswer(const Solution& solution, const ShownAnswer& shown);
  void Explain(const Solution& solution);
  void ClearSetting();

  TAssembledView& view_;
  PracticeEngine& engine_;
  QLabel* lbKnown_[2];
  QLabel* lbKnownUnit_[2];
  QLabel* lbReadingUnit_;
  QWidget* solveRow_;
  QWidget* practiceRow_;
  std::optional<Solution> solution_;
  PracticeScore score_;
};

}  // namespace slide_rule
