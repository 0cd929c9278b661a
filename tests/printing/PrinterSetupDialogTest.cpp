// The printer-setup dialog and the setup button's steps, with the dialog
// operated by a timer as soon as it is shown.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "printing/access/PrintSlideRule.h"
#include "printing/access/PrinterErrors.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"
#include "tests/printing/DialogDriver.h"
#include "tests/printing/PrinterTestSupport.h"
#include "tests/support/NamedCases.h"
#include "tests/support/PrinterAccessTest.h"

namespace slide_rule::testing {
namespace {

using State = ScriptedJob::State;

// What the dialog shows.
struct Shown {
  std::string printer, paperSize, paperSource;
  bool portrait = false, landscape = false, orientationEnabled = false;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.printer << " / " << s.paperSize << " / " << s.paperSource << " / portrait " << s.portrait
             << " landscape " << s.landscape << " enabled " << s.orientationEnabled;
}

Shown Read(QWidget& dialog) {
  return {Box(dialog, "printerBox").currentText().toStdString(),
          Box(dialog, "paperSizeBox").currentText().toStdString(),
          Box(dialog, "paperSourceBox").currentText().toStdString(),
          Widget<QRadioButton>(dialog, "portraitButton").isChecked(),
          Widget<QRadioButton>(dialog, "landscapeButton").isChecked(),
          Widget<QGroupBox>(dialog, "orientationBox").isEnabled()};
}

ScriptedPrinter SecondPrinter() {
  ScriptedPrinter p;
  p.name = "P2";
  p.papers = {{"A3", "A3 (297 x 420)"}, {"B4", "B4 (257 x 364)"}};
  p.sources = {{"Manual", "手差し"}, {"Lower", "下段トレイ"}};
  p.defaults = {kLandscape, "B4", "Lower"};
  return p;
}

class SetupDialog : public PrinterAccessTest {
 protected:
  void Use(std::vector<ScriptedPrinter> printers, std::optional<std::string> defaultPrinter) {
    auto owned = std::make_unique<ScriptedPrintSystem>(std::move(printers), std::move(defaultPrinter));
    system = owned.get();
    UsePrintSystem([&] { return std::move(owned); });
  }
  void SetUp() override {
    ScriptedPrinter first = StandardPrinter("P1");
    first.defaults = {kPortrait, "Letter", "Tray1"};
    Use({first, SecondPrinter()}, "P1");
  }

  ScriptedPrintSystem* system = nullptr;
  TNkPrinterSetupDialog dialog{nullptr};
  NameBoxes boxes;
};

TEST_F(SetupDialog, OpensOnTheAppliedSettingsInJapanese) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());  // landscape pending only
  Shown shown;
  std::vector<std::string> texts;
  DialogDriver driver([&](QWidget& d) {
    shown = Read(d);
    // Those the user sees: no cause where the printers are known.
    for (auto* label : d.findChildren<QLabel*>()) {
      if (label->isVisible()) texts.push_back(label->text().toStdString());
    }
    texts.push_back(Widget<QGroupBox>(d, "orientationBox").title().toStdString());
    for (const char* name : {"portraitButton", "landscapeButton"})
      texts.push_back(Widget<QRadioButton>(d, name).text().toStdString());
    for (const char* name : {"okButton", "cancelButton"})
      texts.push_back(Widget<QPushButton>(d, name).text().toStdString());
    Press(d, "cancelButton");
  });
  EXPECT_FALSE(dialog.Execute(NkPrinter(), Printer()));
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(shown, (Shown{"P1", "レター 8.5 x 11 インチ", "トレイ 1", true, false, true}));
  EXPECT_EQ(texts, (std::vector<std::string>{"プリンタ", "用紙サイズ", "給紙方法", "印刷の向き", "縦", "横", "OK",
                                             "キャンセル"}));
}

TEST_F(SetupDialog, ChoosingAPrinterShowsItsOwnPapersAndSettings) {
  Printer().ApplySettings({kLandscape, "A3", "Auto"});
  std::vector<Shown> shown;
  std::vector<std::string> papersOfP2;
  DialogDriver driver([&](QWidget& d) {
    shown.push_back(Read(d));
    Choose(d, "printerBox", "P2");
    shown.push_back(Read(d));
    QComboBox& papers = Box(d, "paperSizeBox");
    for (int i = 0; i < papers.count(); ++i) papersOfP2.push_back(papers.itemText(i).toStdString());
    Choose(d, "printerBox", "P1");
    shown.push_back(Read(d));
    Press(d, "cancelButton");
  });
  EXPECT_FALSE(dialog.Execute(NkPrinter(), Printer()));
  EXPECT_EQ(shown, (std::vector<Shown>{{"P1", "A3 297 x 420 mm", "自動選択", false, true, true},
                                       {"P2", "B4 (257 x 364)", "下段トレイ", false, true, true},
                                       {"P1", "A3 297 x 420 mm", "自動選択", false, true, true}}));
  EXPECT_EQ(papersOfP2, (std::vector<std::string>{"A3 (297 x 420)", "B4 (257 x 364)"}));
  EXPECT_EQ(Printer().PrinterName(), "P1");
}

TEST_F(SetupDialog, ConfirmedPortraitLeavesLandscapeAndTheChosenPrinterAndPaper) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  DialogDriver driver([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    Choose(d, "paperSizeBox", "A3 (297 x 420)");
    Choose(d, "paperSourceBox", "手差し");
    Widget<QRadioButton>(d, "portraitButton").click();
    Press(d, "okButton");
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(boxes.printerName, "P2");
  EXPECT_EQ(boxes.paperSizeName, "A3 (297 x 420)");
  EXPECT_EQ(NkPrinter().GetOrientation(), kLandscape);
  EXPECT_EQ(Printer().Settings(), (PrinterSettings{kLandscape, "A3", "Manual"}));

  PrintSlideRule(NkPrinter());
  ASSERT_EQ(system->Jobs().size(), 1u);
  const ScriptedJob& job = system->Jobs()[0];
  EXPECT_EQ(job.printer, "P2");
  EXPECT_EQ(job.settings, (PrinterSettings{kLandscape, "A3", "Manual"}));
  EXPECT_GT(job.pageWidth, job.pageHeight);
}

TEST_F(SetupDialog, OkDropsThePendingSettings) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());  // landscape pending over portrait
  DialogDriver driver([&](QWidget& d) { Press(d, "okButton"); });
  EXPECT_TRUE(dialog.Execute(NkPrinter(), Printer()));
  EXPECT_EQ(NkPrinter().GetOrientation(), kPortrait);
  NkPrinter().ApplySettings();
  EXPECT_EQ(Printer().Settings(), (PrinterSettings{kPortrait, "Letter", "Tray1"}));
}

TEST_F(SetupDialog, CancelChangesNothing) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  const NameBoxes before = boxes;
  const PrinterSettings applied = Printer().Settings();
  int validations = 0;
  system->onCall = [&](const std::string& call) { validations += call == "Validate"; };
  DialogDriver driver([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    Widget<QRadioButton>(d, "portraitButton").click();
    Press(d, "cancelButton");
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(boxes.printerName, before.printerName);
  EXPECT_EQ(boxes.paperSizeName, before.paperSizeName);
  EXPECT_EQ(Printer().PrinterName(), "P1");
  EXPECT_EQ(Printer().Settings(), applied);
  EXPECT_EQ(validations, 0);
  // The landscape requested at start is still pending, and the next print applies it.
  EXPECT_EQ(NkPrinter().GetOrientation(), kLandscape);
  PrintSlideRule(NkPrinter());
  EXPECT_EQ(system->Jobs()[0].settings.orientation, kLandscape);
}

// A printer announced on the network is listed once the dialog has searched
// for it, and chosen there; starting and printing never search, as a search
// waits on the network.
TEST_F(SetupDialog, OnlyTheDialogSearchesTheNetwork) {
  ScriptedPrinter announced = SecondPrinter();
  announced.name = "Office";
  announced.onNetwork = true;
  Use({StandardPrinter("P1"), announced}, "P1");
  std::vector<std::string> calls;
  system->onCall = [&](const std::string& call) { calls.push_back(call); };
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  PrintSlideRule(NkPrinter());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SearchNetwork"), 0);
  std::vector<std::string> listed;
  DialogDriver driver([&](QWidget& d) {
    QComboBox& printers = Box(d, "printerBox");
    for (int i = 0; i < printers.count(); ++i) listed.push_back(printers.itemText(i).toStdString());
    if (printers.findText("Office") < 0) return Press(d, "cancelButton");
    Choose(d, "printerBox", "Office");
    Press(d, "okButton");
  });
  EXPECT_TRUE(dialog.Execute(NkPrinter(), Printer()));
  EXPECT_EQ(listed, (std::vector<std::string>{"P1", "Office"}));
  EXPECT_EQ(Printer().PrinterName(), "Office");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SearchNetwork"), 1);
}

constexpr const char* kTypedAddress = "ipp://printer.test/ipp/print";

// A printer on the network that the system does not list yet is typed in by
// its address: nothing is asked of the system while it is typed, and OK
// chooses it with its own defaults.
TEST_F(SetupDialog, ATypedAddressIsChosenWithItsOwnDefaults) {
  ScriptedPrinter network = SecondPrinter();
  network.name = kTypedAddress;
  network.listed = false;
  Use({StandardPrinter("P1"), network}, "P1");
  std::vector<std::string> calls;
  Shown typed;
  bool papersEnabled = true;
  DialogDriver driver([&](QWidget& d) {
    system->onCall = [&](const std::string& call) { calls.push_back(call); };
    Type(d, "printerBox", kTypedAddress);
    typed = Read(d);
    papersEnabled = Box(d, "paperSizeBox").isEnabled() || Box(d, "paperSourceBox").isEnabled();
    system->onCall = nullptr;
    Press(d, "okButton");
  });
  EXPECT_TRUE(dialog.Execute(NkPrinter(), Printer()));
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(typed, (Shown{kTypedAddress, "", "", true, false, true}));
  EXPECT_FALSE(papersEnabled);
  EXPECT_EQ(Printer().PrinterName(), kTypedAddress);
  EXPECT_EQ(Printer().Settings(), (PrinterSettings{kPortrait, "B4", "Lower"}));
}

// A printer that offers IPP print qualities (one reached by its address)
// shows them by name, its own chosen, and the one chosen is the job's; the
// row shows only for such a printer.
TEST_F(SetupDialog, AQualityIsChosenByNameWhereThePrinterOffersThem) {
  ScriptedPrinter network = SecondPrinter();
  network.name = kTypedAddress;
  network.qualities = {kDraftQuality, kNormalQuality, kHighQuality};
  network.defaults.quality = kNormalQuality;
  Use({StandardPrinter("P1"), network}, "P1");
  bool shownForP1 = true;
  std::vector<std::string> names;
  std::string chosen;
  DialogDriver driver([&](QWidget& d) {
    shownForP1 = Box(d, "qualityBox").isVisible();
    Choose(d, "printerBox", kTypedAddress);
    QComboBox& qualities = Box(d, "qualityBox");
    for (int i = 0; i < qualities.count(); ++i) names.push_back(qualities.itemText(i).toStdString());
    chosen = qualities.currentText().toStdString();
    Choose(d, "qualityBox", "高品質");
    Press(d, "okButton");
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  EXPECT_FALSE(shownForP1);
  EXPECT_EQ(names, (std::vector<std::string>{"下書き", "標準", "高品質"}));
  EXPECT_EQ(chosen, "標準");
  EXPECT_EQ(Printer().Settings().quality, kHighQuality);
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(system->Jobs().size(), 1u);
  EXPECT_EQ(system->Jobs()[0].settings.quality, kHighQuality);
}

// Typing a listed printer's name, or clearing the box, shows a listed printer.
TEST_F(SetupDialog, TypingAListedNameShowsThatPrinter) {
  std::vector<Shown> shown;
  DialogDriver driver([&](QWidget& d) {
    Type(d, "printerBox", "P2");
    shown.push_back(Read(d));
    Type(d, "printerBox", "");
    shown.push_back(Read(d));
    Press(d, "okButton");
  });
  EXPECT_TRUE(dialog.Execute(NkPrinter(), Printer()));
  // The box itself still stands on P1: clearing it shows P1 again.
  EXPECT_EQ(shown, (std::vector<Shown>{{"P2", "B4 (257 x 364)", "下段トレイ", false, true, true},
                                       {"", "レター 8.5 x 11 インチ", "トレイ 1", true, false, true}}));
  EXPECT_EQ(Printer().PrinterName(), "P1");
}

// An address that leads to no printer fails on OK, through the step's own
// failure, and leaves the current printer.
TEST_F(SetupDialog, ATypedAddressThatFailsLeavesTheCurrentPrinter) {
  DialogDriver driver([&](QWidget& d) {
    Type(d, "printerBox", kTypedAddress);
    Press(d, "okButton");
  });
  EXPECT_THROW(dialog.Execute(NkPrinter(), Printer()), EPrinter);
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(Printer().PrinterName(), "P1");
}

TEST_F(SetupDialog, ACurrentPrinterThatHasGoneIsReportedUntilAnotherIsChosen) {
  // Nothing silently takes its place, not even the system's new default.
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  const std::string shown = boxes.printerName;
  system->printers.erase(system->printers.begin());
  system->defaultPrinter = "P2";
  {
    DialogDriver cancel([&](QWidget& d) { Press(d, "cancelButton"); });
    EXPECT_TRUE(Fails<ENkPrinterIllegalIndex>([&] { SetUpPrinter(NkPrinter(), dialog, boxes.Boxes()); },
                                              "TNkPrinter.GetIndex: Printers.PrinterIndex is Illegal"));
    EXPECT_TRUE(cancel.Ran());
  }
  EXPECT_EQ(boxes.printerName, shown);
  DialogDriver choose([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    Press(d, "okButton");
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  EXPECT_EQ(boxes.printerName, "P2");
  EXPECT_EQ(boxes.paperSizeName, "B4 (257 x 364)");
}

// The dialog opened on a printer that has gone shows the system's default
// (else the first printer) with its own settings, so that OK alone chooses a
// printer that exists.
struct GoneRow {
  const char* name;
  std::optional<std::string> defaultPrinter;
  std::string shown;
};

class SetupDialogGone : public SetupDialog, public ::testing::WithParamInterface<GoneRow> {};

TEST_P(SetupDialogGone, OkChoosesAPrinterThatExists) {
  ShowPrinterAtStart(NkPrinter(), boxes.Boxes());
  ASSERT_EQ(boxes.printerName, "P1");
  system->printers.push_back(StandardPrinter("P3"));
  system->printers.erase(system->printers.begin());
  system->defaultPrinter = GetParam().defaultPrinter;
  std::string opened;
  DialogDriver ok([&](QWidget& d) {
    opened = Box(d, "printerBox").currentText().toStdString();
    Press(d, "okButton");
  });
  SetUpPrinter(NkPrinter(), dialog, boxes.Boxes());
  EXPECT_TRUE(ok.Ran());
  EXPECT_EQ(opened, GetParam().shown);
  EXPECT_EQ(Printer().PrinterName(), GetParam().shown);
  EXPECT_EQ(boxes.printerName, GetParam().shown);
  EXPECT_EQ(Printer().Settings().paperSize, system->DefaultSettings(GetParam().shown).paperSize);
}

INSTANTIATE_TEST_SUITE_P(Gone, SetupDialogGone,
                         ::testing::Values(GoneRow{"TheDefault", "P3", "P3"},
                                           GoneRow{"TheFirstWithoutADefault", std::nullopt, "P2"},
                                           GoneRow{"TheFirstWhenTheDefaultHasGoneToo", "P1", "P2"}),
                         RowName());

TEST_F(SetupDialog, OkWhilePrintingFailsAndLeavesTheJob) {
  NkPrinter().BeginDoc("open");
  DialogDriver driver([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    Press(d, "okButton");
  });
  EXPECT_TRUE(Fails<EPrinter>([&] { dialog.Execute(NkPrinter(), Printer()); }, "現在印刷中です"));
  EXPECT_TRUE(driver.Ran());
  EXPECT_TRUE(Printer().Printing());
  NkPrinter().EndDoc();
  EXPECT_EQ(Printer().PrinterName(), "P1");
  EXPECT_EQ(system->Jobs()[0].state, State::Submitted);
}

// A system that cannot tell its printers or its default: the dialog opens
// all the same, showing why as the error box would, and a printer typed in
// by its address is chosen with OK, then shown in the window's boxes. The
// address printer is listed once it has answered, as over CUPS.
struct SystemWithoutPrinter {
  const char* name;
  std::vector<ScriptedPrinter> printers;
  std::optional<std::string> defaultPrinter;
  bool unreachable;  // listing and the default fail until the address has answered
  std::string message;
  std::vector<std::string> listed;
};

void PrintTo(const SystemWithoutPrinter& row, std::ostream* out) { *out << row.name; }

class SetupDialogWithoutPrinter : public SetupDialog, public ::testing::WithParamInterface<SystemWithoutPrinter> {};

constexpr const char* kDeadServer = "プリンタ サーバ /nowhere/cups.sock に接続できません";

TEST_P(SetupDialogWithoutPrinter, OpensWithTheCauseAndTakesAnAddress) {
  const SystemWithoutPrinter& c = GetParam();
  std::vector<ScriptedPrinter> printers = c.printers;
  ScriptedPrinter network = SecondPrinter();
  network.name = kTypedAddress;
  network.listed = false;
  printers.push_back(network);
  Use(printers, c.defaultPrinter);
  system->onCall = [&](const std::string& call) {
    if (call == "Validate") system->Find(kTypedAddress).listed = true;
    const bool answered = system->Find(kTypedAddress).listed;
    if (c.unreachable && (call == "DefaultPrinter" || (call == "PrinterNames" && !answered))) {
      throw EPrinter(kDeadServer);
    }
  };
  std::string cause;
  bool causeShown = false;
  std::vector<std::string> listed;
  DialogDriver driver([&](QWidget& d) {
    cause = Widget<QLabel>(d, "causeLabel").text().toStdString();
    causeShown = Widget<QLabel>(d, "causeLabel").isVisible();
    QComboBox& printerBox = Box(d, "printerBox");
    for (int i = 0; i < printerBox.count(); ++i) listed.push_back(printerBox.itemText(i).toStdString());
    Type(d, "printerBox", kTypedAddress);
    Press(d, "okButton");
  });
  NameBoxes shown;
  SetUpPrinter(NkPrinter(), dialog, shown.Boxes());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(cause, c.message);
  EXPECT_TRUE(causeShown);
  EXPECT_EQ(listed, c.listed);
  EXPECT_EQ(shown.printerName, kTypedAddress);
  EXPECT_EQ(shown.paperSizeName, "B4 (257 x 364)");
  EXPECT_EQ(Printer().Settings(), (PrinterSettings{kLandscape, "B4", "Lower"}));
  PrintSlideRule(NkPrinter());
  ASSERT_EQ(system->CountJobs(State::Submitted), 1);
  EXPECT_EQ(system->Jobs()[0].printer, kTypedAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SetupDialogWithoutPrinter,
    ::testing::Values(
        SystemWithoutPrinter{"NoPrinter", {}, std::nullopt, false, "TNkPrinter.CheckNoPrinter: No Printer", {}},
        SystemWithoutPrinter{
            "NoDefault", {StandardPrinter("P1")}, std::nullopt, false, "デフォルト プリンタが存在しません", {"P1"}},
        SystemWithoutPrinter{"NoScheduler", {}, std::nullopt, true, kDeadServer, {}}),
    RowName());

// Cancel in a dialog opened without printers leaves the window's step to
// report the failure in the error box, as it did before the dialog opened.
TEST_F(SetupDialog, CancelWithoutPrintersFailsTheStepWithTheCause) {
  Use({}, std::nullopt);
  DialogDriver driver([&](QWidget& d) { Press(d, "cancelButton"); });
  EXPECT_TRUE(Fails<ENkPrinterNoPrinter>([&] { SetUpPrinter(NkPrinter(), dialog, boxes.Boxes()); },
                                         "TNkPrinter.CheckNoPrinter: No Printer"));
  EXPECT_TRUE(driver.Ran());
}

TEST_F(SetupDialog, PaperFailureSkipsReimposingLandscape) {
  system->Find("P2").defaults.paperSize = "Custom";
  system->Find("P2").papers.push_back({"Letter", "Letter"});
  DialogDriver driver([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    Widget<QRadioButton>(d, "portraitButton").click();
    Box(d, "paperSizeBox").setCurrentIndex(-1);  // nothing chosen: the printer's own paper stays
    Press(d, "okButton");
  });
  EXPECT_TRUE(Fails<ENKPrinterPaperSizeError>([&] { SetUpPrinter(NkPrinter(), dialog, boxes.Boxes()); },
                                              "TNkPrinter.GetPaperSizeIndex: Cannot Get Paper Index"));
  EXPECT_EQ(boxes.printerName, "P2");
  EXPECT_EQ(boxes.paperSizeName, "");
  EXPECT_EQ(Printer().Settings().orientation, kPortrait);
  // Printing does not consult the paper list, and always applies landscape.
  PrintSlideRule(NkPrinter());
  EXPECT_EQ(system->Jobs()[0].settings.orientation, kLandscape);
}

TEST_F(SetupDialog, PrinterWithoutOrientation) {
  system->Find("P2").defaults.orientation.reset();
  Shown shown;
  DialogDriver driver([&](QWidget& d) {
    Choose(d, "printerBox", "P2");
    shown = Read(d);
    Press(d, "okButton");
  });
  EXPECT_TRUE(Fails<ENkPrinterNotSupported>([&] { SetUpPrinter(NkPrinter(), dialog, boxes.Boxes()); },
                                            "TNkPrinter.GetOrientation: Orientation is not Supported"));
  EXPECT_FALSE(shown.orientationEnabled);
  EXPECT_FALSE(shown.portrait || shown.landscape);
  EXPECT_EQ(boxes.paperSizeName, "B4 (257 x 364)");
  EXPECT_FALSE(Printer().Settings().orientation.has_value());
}

}  // namespace
}  // namespace slide_rule::testing
