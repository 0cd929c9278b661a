#pragma once
// The modal error box in which every failure of the program reaches the user.

#include <QString>
#include <string>

namespace slide_rule {

// The application's title: the executable's file name without its path (and
// without an extension, should it have one). Every error box carries it.
QString ApplicationTitle();

// The box's text: the message, with a period appended when its last
// character sorts above "." (compared byte by byte; a multibyte character
// always does).
std::string ErrorBoxText(const std::string& message);

// Shows the box (error icon, OK button, the application's title) and returns
// when the user has closed it.
void ShowErrorBox(const std::string& message);

}  // namespace slide_rule
