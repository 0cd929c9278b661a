// slide-rule-guide-pictures DIR: the pictures of the guide, made by the build.
// The whole sheet (sheet.png), the steps of folding and gluing (fold-*.png),
// the assembled rule flush (assembled.png), and the assembled rule at the
// setting of each worked example (<name>.png) and of the problems of the
// program's solving and practice (solve.png, practice.png), with a line where
// the setting is made and the hairline where the answer is read.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command/CommandLine.h"
#include "drawing/RuleProblems.h"
#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "drawing/WorkedExamples.h"
#include "fonts/Typeface.h"
#include "output/bitmap/PngWriter.h"
#include "raster/AssembledSheet.h"
#include "raster/BitmapCanvas.h"
#include "raster/SettingMarks.h"
#include "tools/guide/FoldingPictures.h"

namespace {

using namespace slide_rule;

// Wide enough to read every tick, and shown unscaled in the guide page's boxes.
constexpr int kPictureWidth = 1100;
// The problems the guide's pages on solving and practice work through.
constexpr Problem kSolvedProblem{ProblemKind::kEconomy, {420, 30}};
constexpr Problem kPracticeProblem{ProblemKind::kFuel, {500, 12.5L}};

void SaveSheet(const std::filesystem::path& file, Typeface& face) {
  TBitmap bitmap;
  bitmap.Reset(kPictureWidth, SheetHeightFor(kPictureWidth), clWhite);
  BitmapCanvas canvas(bitmap, kStandardPixelsPerInch, face);
  DrawSlideRule(canvas, kPictureWidth, false);
  SavePng(bitmap, file);
}

// The assembled rule at a setting, with a line where the setting is made
// and the hairline where the answer is read, as the window marks them.
void SaveSetting(AssembledSheet& sheet, const RuleSetting& setting, const std::filesystem::path& file) {
  const Extended position = SettingOf(setting);
  sheet.SetSlidePosition(position);
  TBitmap picture;
  picture.Reset(sheet.View().Width(), sheet.View().Height(), clWhite);
  picture.CopyBox(sheet.View(), 0, 0, 0, 0, picture.Width(), picture.Height());
  for (const ColumnMark& mark : SettingMarks(sheet.Rule(), setting, position)) DrawColumnMark(picture, mark);
  SavePng(picture, file);
}

int GuidePictures(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw UsageError("one folder expected");
  const std::filesystem::path folder = arguments[0];
  Typeface face(SheetFont());
  SaveSheet(folder / "sheet.png", face);
  SaveFoldingPictures(folder, face, kSettingColor);
  AssembledSheet sheet(kStandardPixelsPerInch, face);
  sheet.SetWidth(kPictureWidth);
  SavePng(sheet.View(), folder / "assembled.png");
  for (const WorkedExample& example : WorkedExamples()) {
    SaveSetting(sheet, example, folder / (std::string(example.name) + ".png"));
  }
  // The two modes of the program's assembled view: what the rule shows when
  // it solves 420 km on 30 L, and when practice shows the right setting of
  // 500 km at 12.5 km/L after a reading that was off.
  SaveSetting(sheet, Solve(kSolvedProblem).setting, folder / "solve.png");
  SaveSetting(sheet, Solve(kPracticeProblem).setting, folder / "practice.png");
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  static const CommandDescription command{"slide-rule-guide-pictures", "DIR",
                                          "Draws the pictures of the guide into DIR."};
  return RunCommand(command, argc, argv, GuidePictures);
}
