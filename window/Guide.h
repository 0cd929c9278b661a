#pragma once
// The illustrated guide to making and using the rule, installed with the
// package's documentation and opened in the desktop's browser.

#include <QString>

namespace slide_rule {

// Where the guide lies, found from the folder of the program: the installed
// documentation beside bin/, which the build tree mirrors.
QString GuidePath(const QString& programFolder);

// Opens the guide in the desktop's browser; a guide that is missing or that
// the desktop cannot open is a failure that names its path.
void OpenGuide(const QString& programFolder);

}  // namespace slide_rule
