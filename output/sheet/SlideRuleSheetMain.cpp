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

constexpr slide_rule::CommandDescription kCommand = {
    "slide-rule-sheet", "[--paper NAME|WxHmm] [--dpi N] [--margin MM] FILE",
    "Writes the slide-rule sheet to FILE: a PDF page, an SVG page with the layers\n"
    "artwork, cut and fold, or a PNG image of the sheet alone; the extension\n"
    "chooses the format. The sheet is laid out landscape on the device grid.\n"
    "\n"
    "  --paper NAME|WxHmm  A3, A4, A5, B4, B5 (JIS), Letter, Legal, Tabloid, or a\n"
    "                      size in millimetres such as 297x210mm (default: the\n"
    "                      system's paper, or A4)\n"
    "  --dpi N             device resolution, 72 to 2400 (default 600)\n"
    "  --margin MM         margin on every side in millimetres (default 5)\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"};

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
