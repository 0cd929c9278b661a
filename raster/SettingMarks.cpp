/*
 * Finds a setting's two pixel columns through the assembled rule; painting them is a separate call
 * per mark.
 */
#include "raster/SettingMarks.h"

namespace slide_rule {

std::vector<ColumnMark> SettingMarks(const AssembledRule& rule, const RuleSetting& setting, Extended position) {
  return {{rule.Column(setting.body.scale, setting.body.value, position), kSettingColor},
          {rule.Column(setting.readAt.scale, setting.readAt.value, position), kHairlineColor}};
}

void DrawColumnMark(TBitmap& picture, ColumnMark mark) {
  // Right and bottom are exclusive: column 5 fills x = 5 only.
  picture.FillBox(mark.column, 0, mark.column + 1, picture.Height(), picture.InkOf(mark.color));
}

}  // namespace slide_rule
