// slide_rule: the program's entry. The printer-access object is made first
// and released last; the window lives in between.

#include <exception>
#include <memory>

#include "window/Application.h"
#include "output/printing/CupsPrintSystem.h"
#include "window/EventDispatch.h"
#include "output/printing/NkPrinters.h"
#include "window/PasswordDialog.h"
#include "raster/ScreenResolution.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
  using namespace slide_rule;
  TApplication::UseScreenPixels();
  TApplication application(argc, argv);  // takes Qt's own arguments; the program has none
  try {
    const NkPrinterInstance printerAccess(MakeCupsPrintSystem(WindowPasswordPrompt()));
    SetScreenPixelsPerInch(ScreenDotsPerInch());
    TfrmSlideRule window;
    frmSlideRule = &window;
    window.show();
    const int status = TApplication::exec();
    frmSlideRule = nullptr;
    return status;
  } catch (...) {
    // The program cannot start (no font for the window, say): say why.
    HandleException(std::current_exception());
    return 1;
  }
}
