// slide-rule-sheet: writes the sheet as a PDF, SVG or PNG file at a known
// size, for print shops, cutting machines and users without a printer here.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "output/sheet/SheetArguments.h"
#include "output/sheet/SheetFile.h"
#include "output/sheet/SheetPaper.h"
#include "version/Version.h"

namespace {

constexpr const char* kName = "slide-rule-sheet";

constexpr const char* kHelp =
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
    "  --version           show the version and exit\n";

// Qt's notes about its environment (no runtime directory, say) are no
// concern of a command that only writes a file; its errors still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s: %s\n", kName, qPrintable(message));
}

int Usage(const char* message) {
  std::fprintf(stderr, "%s: %s\n%s\n", kName, message, slide_rule::kSheetUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace slide_rule;
  SheetCommand command;
  try {
    command = ParseSheetArguments({argv + 1, argv + argc});
  } catch (const SheetUsageError& error) {
    return Usage(error.what());
  }
  if (command.action == SheetCommand::Action::Help) {
    std::printf("%s\n\n%s", kSheetUsage, kHelp);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (command.action == SheetCommand::Action::Version) {
    std::printf("%s %s\n", kName, kVersion);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  try {
    // The PDF's texts go through Qt's fonts, which need an application; no
    // window is ever shown, so no display is needed either.
    std::unique_ptr<QGuiApplication> application;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    if (command.options.format == SheetFormat::Pdf) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      qInstallMessageHandler(QuietQtMessages);
      application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }
    const std::string written = WriteSheetFile(command.options);
    std::fprintf(stderr, "%s: %s\n", kName, written.c_str());
  } catch (const SheetUsageError& error) {
    return Usage(error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kName, error.what());
    return 1;
  }
  return 0;
}
