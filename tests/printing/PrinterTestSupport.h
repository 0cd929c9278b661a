#pragma once
// The printer object and the printer-access layer over a scripted system,
// the two name boxes as strings, and a check of an exception's class and text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/access/NkPrinters.h"
#include "printing/access/Printer.h"
#include "printing/dialogs/PrinterProcedures.h"
#include "tests/support/ScriptedPrintSystem.h"

namespace slide_rule::testing {

struct PrinterStack {
  PrinterStack(std::vector<ScriptedPrinter> printers, std::optional<std::string> defaultPrinter) {
    auto owned = std::make_unique<ScriptedPrintSystem>(std::move(printers), std::move(defaultPrinter));
    system = owned.get();
    printer = std::make_unique<TPrinter>(std::move(owned));
    access = std::make_unique<TNkPrinter>(*printer);
  }
  // One standard printer "P1", the default.
  PrinterStack() : PrinterStack({StandardPrinter("P1")}, "P1") {}

  ScriptedPrintSystem* system;
  std::unique_ptr<TPrinter> printer;
  std::unique_ptr<TNkPrinter> access;
};

struct NameBoxes {
  std::string printerName;
  std::string paperSizeName;
  PrinterNameBoxes Boxes() {
    return {[this](const std::string& s) { printerName = s; }, [this](const std::string& s) { paperSizeName = s; }};
  }
};

// Runs `action` and expects an exception of class E (exactly, where E is a
// leaf class) with the message `message`.
template <typename E>
::testing::AssertionResult Fails(const std::function<void()>& action, const std::string& message) {
  try {
    action();
  } catch (const E& e) {
    if (e.what() != message)
      return ::testing::AssertionFailure() << "message \"" << e.what() << "\", expected \"" << message << "\"";
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "wrong exception class, message \"" << e.what() << "\"";
  }
  return ::testing::AssertionFailure() << "nothing raised, expected \"" << message << "\"";
}

}  // namespace slide_rule::testing
