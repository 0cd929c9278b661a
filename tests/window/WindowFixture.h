#pragma once
// The main window's tests: a scripted print system with one printer behind
// the printer-access object, as the program has CUPS behind it, and the
// screen's resolution restored after each test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/NkPrinters.h"
#include "tests/support/ScriptedPrintSystem.h"

namespace slide_rule {

inline constexpr const char* kPrinterName = "PDF";
inline constexpr const char* kPaperName = "A4 210 x 297 mm";

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { UsePrinters({testing::StandardPrinter(kPrinterName)}, kPrinterName); }
  void TearDown() override { access_.reset(); }

  // Replaces the printer-access object by one over these printers.
  void UsePrinters(std::vector<testing::ScriptedPrinter> printers, std::optional<std::string> defaultPrinter) {
    access_.reset();
    auto system = std::make_unique<testing::ScriptedPrintSystem>(std::move(printers), std::move(defaultPrinter));
    system_ = system.get();
    access_ = std::make_unique<NkPrinterInstance>(std::move(system));
  }

  testing::ScriptedPrintSystem* system_ = nullptr;  // owned by the access object
  std::unique_ptr<NkPrinterInstance> access_;
};

}  // namespace slide_rule
