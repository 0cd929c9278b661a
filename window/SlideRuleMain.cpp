// slide_rule: the program's entry. The sheet's face and the printer-access
// object are made first and released last, and handed to the window, which
// lives in between. A start that fails is told on standard error as well as
// in the box, since without a display or without fonts the box may not be
// readable, or not be there at all.

#include <QtGlobal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command/CommandLine.h"
#include "fonts/Typeface.h"
#include "printing/access/NkPrinters.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/dialogs/PasswordDialog.h"
#include "window/Application.h"
#include "window/EventDispatch.h"
#include "window/Unit1.h"

namespace {

constexpr const char* kProgram = "slide_rule";
constexpr slide_rule::CommandDescription kCommand = {
    kProgram, "[QT-OPTION]...",
    "Shows the paper slide rule for traffic calculations in a window, prints it\n"
    "through CUPS and writes it as four 16-colour BMP files. Needs a display;\n"
    "slide-rule-bitmaps and slide-rule-sheet write the sheet without one.\n"
    "Takes the options of the Qt toolkit, e.g. -platform NAME, -display DISPLAY.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"};
constexpr const char* kNoDisplay =
    "needs a graphical display (none could be opened); slide-rule-bitmaps writes the sheet's bitmaps without one";

// Qt takes its platform from -platform, QT_QPA_PLATFORM or the session's
// display; with none of them it has nothing to open.
bool DisplayNamed(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform" || argument.starts_with("-platform=")) return true;
  }
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// A platform that cannot start (a display that does not answer) is a fatal
// message to Qt, after which it aborts; the program ends with its own line instead.
QtMessageHandler qtMessages = nullptr;
void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    slide_rule::ReportFailure(kProgram, kNoDisplay);
    std::_Exit(slide_rule::kExitFailure);
  }
  if (qtMessages != nullptr) qtMessages(type, context, message);
}

// The window until it is closed; a start that fails is told on standard
// error and in the box.
int RunWindow(int argc, char** argv) {
  using namespace slide_rule;
  if (!DisplayNamed(argc, argv)) {
    ReportFailure(kProgram, kNoDisplay);
    return kExitFailure;
  }
  TApplication::UseScreenPixels();
  qtMessages = qInstallMessageHandler(EndOnFatalMessage);
  TApplication application(argc, argv);  // takes Qt's own arguments; the program has none
  qInstallMessageHandler(qtMessages);
  try {
    Typeface face(SheetFont());
    NkPrinterInstance printerAccess(MakeCupsPrintSystem(face, WindowPasswordPrompt()));
    TfrmSlideRule window(printerAccess.NkPrinter(), face, ScreenDotsPerInch());
    window.show();
    return TApplication::exec();
  } catch (...) {
    // The program cannot start (no font for the window, say): say why.
    ReportFailure(kProgram, FailureMessage(std::current_exception()));
    HandleException(std::current_exception());
    return kExitFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before any display is looked for.
  return slide_rule::RunCommand(kCommand, argc, argv,
                                [&](const std::vector<std::string>&) { return RunWindow(argc, argv); });
}
