// The print server's password leaves no copy in this process's memory once a
// job has been sent with it, as someone who reads a core dump would look:
// not the dialog's text (UTF-16), not the UTF-8 the print system hands to
// libcups, not the Base64 "user:password" that libcups sends. The password
// is made at random for each run and held only masked by the test; only the
// dialog, the print system and libcups ever hold it plain.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "printing/access/PrintSlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsPrintSystem.h"
#include "printing/dialogs/PasswordDialog.h"
#include "tests/printing/CupsTestQueue.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/PasswordGate.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"
#include "tests/support/PrinterAccessTest.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/SheetFace.h"
#include "tests/support/TempDirectory.h"

namespace slide_rule::testing {
namespace {

const std::string kPdf = "SlideRulePDF";
constexpr int kPasswordLength = 20;

MaskedBytes Masked(const std::string& plain) {
  MaskedBytes masked;
  for (const char c : plain) masked.Append(static_cast<std::uint8_t>(c));
  return masked;
}

// Base64, three bytes at a time: no more of the plain text is ever held.
MaskedBytes Base64Of(const MaskedBytes& text) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::vector<std::uint8_t>& masked = text.Masked();
  MaskedBytes encoded;
  for (std::size_t i = 0; i < masked.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, masked.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) group = group << 8 | (j < count ? masked[i + j] ^ MaskedBytes::kMask : 0u);
    for (std::size_t j = 0; j < 4; ++j) {
      encoded.Append(static_cast<std::uint8_t>(j <= count ? kDigits[(group >> (18 - 6 * j)) & 63] : '='));
    }
  }
  return encoded;
}

// The forms a password takes on its way: typed, handed on, sent.
struct PasswordForms {
  MaskedBytes utf8;
  MaskedBytes utf16;
  MaskedBytes base64;         // of "user:password"
  MaskedBytes authorization;  // "Basic " and the Base64
};

PasswordForms RandomPassword(const std::string& user) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  PasswordForms forms;
  MaskedBytes joined = Masked(user + ":");
  for (int i = 0; i < kPasswordLength; ++i) {
    const auto c = static_cast<std::uint8_t>(kLetters[random() % (sizeof kLetters - 1)]);
    forms.utf8.Append(c);
    forms.utf16.Append(c);
    forms.utf16.Append(0);
    joined.Append(c);
  }
  forms.base64 = Base64Of(joined);
  forms.authorization = Masked("Basic ");
  forms.authorization.Append(forms.base64);
  return forms;
}

// Types the password into the edit key by key, as a user does.
void Type(QLineEdit& edit, const MaskedBytes& password) {
  for (const std::uint8_t masked : password.Masked()) {
    const QChar c(static_cast<char16_t>(masked ^ MaskedBytes::kMask));
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&edit, &press);
    QApplication::sendEvent(&edit, &release);
  }
}

struct GateRow {
  const char* name;
  bool admit;  // the server takes the password; else it refuses it
};

// The program reaches the scheduler through the gate, which asks for the
// password; the password dialog is the window's own.
class PasswordMemoryTest : public PrinterAccessTest, public ::testing::WithParamInterface<GateRow> {
 protected:
  void SetUp() override {
    gate.emplace(folder.path() / "gate.sock", cupsServer(), password.authorization, GetParam().admit);
    cupsSetServer(gate->Socket().c_str());
    UsePrintSystem([] { return MakeCupsPrintSystem(testing::SheetFace(), WindowPasswordPrompt()); });
  }
  void TearDown() override {
    ReleasePrinters();
    cupsSetServer(nullptr);
    gate.reset();
  }

  const PasswordForms password = RandomPassword(cupsUser());
  TempDirectory folder;
  std::optional<PasswordGate> gate;
};

TEST_P(PasswordMemoryTest, NoCopyOfThePasswordStaysAfterTheJob) {
  const auto jobsBefore = QueueJobs(kPdf);
  std::vector<std::string> copiesWhileTyped;
  DialogDriver answer([&](QWidget& dialog) {
    Type(Widget<QLineEdit>(dialog, "passwordEdit"), password.utf8);
    // The search finds the dialog's own copy while the dialog is open.
    copiesWhileTyped = PlacesHolding(password.utf16);
    Press(dialog, "okButton");
  });
  if (GetParam().admit) {
    PrintSlideRule(NkPrinter());
  } else {
    EXPECT_TRUE(Fails<EPrinter>([this] { PrintSlideRule(NkPrinter()); }, AuthenticationFailedMessage(cupsServer())));
  }
  // At once, before other calls reuse the stack that sent the job.
  std::vector<std::pair<std::string, std::vector<std::string>>> copies;
  for (const auto& [form, bytes] : {std::pair{"UTF-8", &password.utf8}, std::pair{"UTF-16", &password.utf16},
                                    std::pair{"Base64 of user:password", &password.base64}}) {
    copies.emplace_back(form, PlacesHolding(*bytes));
  }
  for (const auto& [form, places] : copies) EXPECT_EQ(places, std::vector<std::string>{}) << form;
  EXPECT_TRUE(answer.Ran());
  EXPECT_FALSE(copiesWhileTyped.empty()) << "the search did not see the dialog's copy";
  if (GetParam().admit) {
    EXPECT_EQ(gate->Admitted(), 2) << "Create-Job and Send-Document, with the password";
    EXPECT_EQ(NewJobs(jobsBefore, SettledQueueJobs(kPdf)).size(), 1u);
  } else {
    EXPECT_EQ(gate->Admitted(), 0);
    EXPECT_TRUE(NewJobs(jobsBefore, QueueJobs(kPdf)).empty());
  }
}

// Named after the suite of the scheduler behind the gate, so that its fixture picks them.
INSTANTIATE_TEST_SUITE_P(PasswordMemoryTest, PasswordMemoryTest,
                         ::testing::Values(GateRow{"Admitted", true}, GateRow{"Refused", false}), RowName());

// A printer reached by its address that asks for a password gets the same
// prompt, naming its address: here the scheduler's queue reached as an IPP
// printer through the gate. A password it refuses fails the choice with the
// printer's cause, after one question.
class AddressPasswordTest : public PrinterAccessTest, public ::testing::WithParamInterface<GateRow> {
 protected:
  void SetUp() override {
    gate.emplace(folder.path() / "gate.sock", cupsServer(), password.authorization, GetParam().admit);
    UsePrintSystem([this] {
      return MakeCupsPrintSystem(testing::SheetFace(), [this](const std::string&, const std::string& server) {
        asked.push_back(server);
        std::string plain;
        for (const std::uint8_t masked : password.utf8.Masked())
          plain += static_cast<char>(masked ^ MaskedBytes::kMask);
        return std::optional<Credentials>(Credentials{"", Secret(plain.c_str())});
      });
    });
  }
  void TearDown() override {
    ReleasePrinters();
    gate.reset();
  }
  std::string GateAddress() const {
    char uri[1024];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, gate->Socket().c_str(), ippPort(),
                    ("/printers/" + kPdf).c_str());
    return uri;
  }

  const PasswordForms password = RandomPassword(cupsUser());
  TempDirectory folder;
  std::optional<PasswordGate> gate;
  std::vector<std::string> asked;
};

TEST_P(AddressPasswordTest, ChoosingItAsksThePromptNamingItsAddress) {
  const std::string address = GateAddress();
  const auto choose = [&] { Printer().SelectPrinter(address, {kLandscape, std::nullopt, std::nullopt, std::nullopt}); };
  if (GetParam().admit) {
    choose();
    EXPECT_EQ(Printer().PrinterName(), address);
    EXPECT_EQ(gate->Admitted(), 1);
  } else {
    EXPECT_TRUE(
        Fails<EPrinter>(choose, WithCause(kInvalidPrinterMessage, QueueCause(address, kPrinterAuthenticationCause))));
    EXPECT_EQ(gate->Admitted(), 0);
  }
  EXPECT_EQ(asked, std::vector<std::string>{address});
}

INSTANTIATE_TEST_SUITE_P(PasswordMemoryTest, AddressPasswordTest,
                         ::testing::Values(GateRow{"Admitted", true}, GateRow{"Refused", false}), RowName());

}  // namespace
}  // namespace slide_rule::testing
