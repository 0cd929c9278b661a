#pragma once
// The exceptions of the printer layer. Their messages reach the user as they are.
#include <stdexcept>

namespace slide_rule {

// The message of every print job that the printer cannot take: from the
// print system when the job cannot start or its queue refuses it.
inline constexpr const char* kInvalidPrinterMessage = "選択したプリンタは有効ではありません";

// Raised by the printer object (current printer, settings, print job).
class EPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the printer-access layer.
class ENkPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ENkPrinterNoPrinter : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterNotSupported : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterNoInfo : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterIllegalIndex : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENKPrinterPaperSizeError : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};

// An internal consistency check of the printer-access layer failed. The
// message names the source file and line: "Assertion failure (file, line 行)".
class EAssertionFailed : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace slide_rule
