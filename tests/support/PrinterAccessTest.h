#pragma once
// A fixture with its own printer-access object and the printer object under
// it, over a print system the test chooses, as the window's main makes them.
// What a test runs is handed NkPrinter(), as the window's steps are.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "printing/access/NkPrinters.h"
#include "printing/access/Printer.h"

namespace slide_rule::testing {

class PrinterAccessTest : public ::testing::Test {
 protected:
  // Fresh printer objects over the system `make` returns, as at the
  // program's start. The previous ones end before it is made: a CUPS system
  // holds the process's password callback while it lives.
  void UsePrintSystem(const std::function<std::unique_ptr<PrintSystem>()>& make) {
    access_.reset();
    access_.emplace(make());
  }
  void ReleasePrinters() { access_.reset(); }

  TNkPrinter& NkPrinter() { return access_->NkPrinter(); }
  TPrinter& Printer() { return access_->Printer(); }

 private:
  std::optional<NkPrinterInstance> access_;
};

}  // namespace slide_rule::testing
