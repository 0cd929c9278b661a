#pragma once
// The main window's tests: a scripted print system with one printer behind
// the fixture's printer-access object, which the tests hand to the window as
// the program's main hands it its own over CUPS, and the sheet's face.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PrinterAccessTest.h"
#include "tests/support/ScriptedPrintSystem.h"
#include "tests/support/SheetFace.h"

namespace slide_rule {

inline constexpr const char* kPrinterName = "PDF";
inline constexpr const char* kPaperName = "A4 210 x 297 mm";

class WindowFixture : public testing::PrinterAccessTest {
 protected:
  void SetUp() override { UsePrinters({testing::StandardPrinter(kPrinterName)}, kPrinterName); }
  void TearDown() override { ReleasePrinters(); }

  // Replaces the printer-access object by one over these printers.
  void UsePrinters(std::vector<testing::ScriptedPrinter> printers, std::optional<std::string> defaultPrinter) {
    UsePrintSystem([&] {
      auto system = std::make_unique<testing::ScriptedPrintSystem>(std::move(printers), std::move(defaultPrinter));
      system_ = system.get();
      return system;
    });
  }

  testing::ScriptedPrintSystem* system_ = nullptr;  // owned by the access object
};

}  // namespace slide_rule
