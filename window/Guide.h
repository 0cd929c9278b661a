#pragma once
// The illustrated guide to making and using the rule, installed with the
// package's documentation and opened in the desktop's browser.

#include <QString>

class QObject;

namespace slide_rule {

// Where the guide lies, found from the folder of the program: the installed
// documentation beside bin/, which the build tree mirrors.
QString GuidePath(const QString& programFolder);

// The desktop's opener of files and addresses, looked for on PATH.
inline constexpr const char* kGuideOpener = "xdg-open";

// Opens the guide in the desktop's browser: the opener is run with the
// guide's address as its one argument. A guide that is missing or that the
// user cannot read, or no opener on PATH, throws at once. The opener runs on
// as a child of `owner`, and the window goes on meanwhile; should it end in
// failure, that is reported in the error box as a handler's failure is.
// Every failure names the guide's path and its cause.
void OpenGuide(const QString& programFolder, QObject& owner);

}  // namespace slide_rule
