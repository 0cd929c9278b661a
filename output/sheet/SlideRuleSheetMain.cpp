// slide-rule-sheet: writes the sheet as a PDF, SVG or PNG file at a known
// size, for print shops, cutting machines and users without a printer here.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "command/CommandLine.h"
#include "fonts/Typeface.h"
#include "output/sheet/SheetArguments.h"
#include "output/sheet/SheetFile.h"

namespace {

const slide_rule::CommandDescription& kCommand = slide_rule::kSheetCommand;

// Qt's notes about its environment (no runtime directory, say) are no
// concern of a command that only writes a file; its errors still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) slide_rule::ReportFailure(kCommand.name, message.toStdString());
}

int WriteSheet(const std::vector<std::string>& arguments) {
  using namespace slide_rule;
  const SheetOptions options = ParseSheetArguments(arguments);
  // The PDF's texts go through Qt's fonts, which need an application; no
  // window is ever shown, so no display is needed either.
  std::unique_ptr<QGuiApplication> application;
  int qtArgc = 1;
  char name[] = "slide-rule-sheet";
  char* qtArgv[] = {name, nullptr};
  if (options.format == SheetFormat::Pdf) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
  }
  // What was written, on standard error like every other word of the command.
  const auto warn = [](const std::string& message) { ReportFailure(kCommand.name, message); };
  const SheetLayout layout = LayoutFor(options, warn);
  // The face once the sheet is known to lay out: options that cannot are
  // told even where the font is missing.
  Typeface face(SheetFont());
  std::fprintf(stderr, "%s: %s\n", kCommand.name, WriteSheetFile(options, layout, face).c_str());
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) { return slide_rule::RunCommand(kCommand, argc, argv, WriteSheet); }
