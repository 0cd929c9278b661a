#include "printing/dialogs/PrinterSetupForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "printing/dialogs/DialogButtons.h"

namespace slide_rule {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Fills a box with the keys as item data; selects `current`, or nothing when
// it is absent or not listed.
void Fill(QComboBox* box, const std::vector<PaperSize>& items, const std::optional<std::string>& current) {
  box->clear();
  for (const PaperSize& item : items) box->addItem(Text(item.name), Text(item.key));
  box->setCurrentIndex(current ? box->findData(Text(*current)) : -1);
  box->setEnabled(!items.empty());
}

// The names of the IPP print qualities; none for a value IPP does not define.
const char* QualityName(int quality) {
  switch (quality) {
    case kDraftQuality: return "下書き";
    case kNormalQuality: return "標準";
    case kHighQuality: return "高品質";
    default: return nullptr;
  }
}

std::optional<std::string> Chosen(const QComboBox* box, const std::optional<std::string>& shown) {
  if (box->currentIndex() < 0) return shown;
  return box->currentData().toString().toStdString();
}

}  // namespace

PrinterSetupForm::PrinterSetupForm(PrintSystem& system, const SetupOpening& opening, QWidget* parent)
    : QDialog(parent),
      system_(system),
      openedPrinter_(opening.printer),
      openedSettings_(opening.settings),
      causeLabel_(new QLabel(Text(opening.cause))),
      printerBox_(new QComboBox),
      paperSizeBox_(new QComboBox),
      paperSourceBox_(new QComboBox),
      qualityBox_(new QComboBox),
      fields_(new QFormLayout),
      orientationBox_(new QGroupBox("印刷の向き")),
      portraitButton_(new QRadioButton("縦")),
      landscapeButton_(new QRadioButton("横")) {
  setWindowTitle("プリンタの設定");
  causeLabel_->setObjectName("causeLabel");
  causeLabel_->setTextFormat(Qt::PlainText);  // a queue's name may hold "<"
  causeLabel_->setWordWrap(true);
  causeLabel_->setVisible(!opening.cause.empty());
  printerBox_->setObjectName("printerBox");
  paperSizeBox_->setObjectName("paperSizeBox");
  paperSourceBox_->setObjectName("paperSourceBox");
  qualityBox_->setObjectName("qualityBox");
  orientationBox_->setObjectName("orientationBox");
  portraitButton_->setObjectName("portraitButton");
  landscapeButton_->setObjectName("landscapeButton");

  auto* orientationLayout = new QHBoxLayout(orientationBox_);
  orientationLayout->addWidget(portraitButton_);
  orientationLayout->addWidget(landscapeButton_);

  QDialogButtonBox* buttons = OkCancelButtons(*this);

  fields_->addRow("プリンタ", printerBox_);
  fields_->addRow("用紙サイズ", paperSizeBox_);
  fields_->addRow("給紙方法", paperSourceBox_);
  fields_->addRow("印刷品質", qualityBox_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(causeLabel_);
  layout->addLayout(fields_);
  layout->addWidget(orientationBox_);
  layout->addWidget(buttons);

  // A printer the system does not list yet (one on the network, reached by
  // its address) is typed in; it is asked for when chosen.
  printerBox_->setEditable(true);
  printerBox_->setInsertPolicy(QComboBox::NoInsert);
  printerBox_->setMinimumContentsLength(32);  // an address, ipp://host:port/ipp/print
  printerBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  printerBox_->setToolTip("一覧にないプリンタはアドレス (ipp://ホスト名/ipp/print など) を入力して選べます");
  for (const std::string& name : opening.printers) printerBox_->addItem(Text(name));
  // A current printer that the system no longer lists gives way to the
  // system's default, else the first printer, so that OK chooses one that
  // exists; Cancel leaves the gone printer current. A system that could not
  // tell its printers is not asked for its default.
  int shown = IndexOf(opening.printer);
  if (shown < 0 && printerBox_->count() > 0) {
    const std::optional<std::string> fallback =
        opening.cause.empty() ? system_.DefaultPrinter() : std::optional<std::string>();
    shown = std::max(fallback ? IndexOf(*fallback) : -1, 0);
  }
  printerBox_->setCurrentIndex(shown);
  if (shown >= 0)
    ShowPrinter(printerBox_->itemText(shown).toStdString());
  else
    ShowUnasked(opening.printer);
  connect(printerBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) ShowPrinter(printerBox_->itemText(index).toStdString());
  });
  // Picking the shown item after typing shows its printer again.
  connect(printerBox_, &QComboBox::activated, this, [this](int index) {
    const std::string name = printerBox_->itemText(index).toStdString();
    if (name != shownPrinter_) ShowPrinter(name);
  });
  connect(printerBox_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { ShowTyped(text); });
}

void PrinterSetupForm::ShowTyped(const QString& text) {
  const QString name = text.trimmed();
  const int listed = name.isEmpty() ? printerBox_->currentIndex() : IndexOf(name.toStdString());
  if (listed >= 0) {
    ShowPrinter(printerBox_->itemText(listed).toStdString());
    return;
  }
  // Nothing is asked of a printer while its name is typed.
  ShowUnasked(name.toStdString());
}

void PrinterSetupForm::ShowUnasked(const std::string& printer) {
  // Its papers and sources are its defaults, which choosing it gives.
  shownPrinter_ = printer;
  shownSettings_ = PrinterSettings{openedSettings_.orientation, std::nullopt, std::nullopt, std::nullopt};
  Fill(paperSizeBox_, {}, std::nullopt);
  Fill(paperSourceBox_, {}, std::nullopt);
  ShowQualities({}, std::nullopt);
  ShowSettings(shownSettings_);
}

int PrinterSetupForm::IndexOf(const std::string& printer) const {
  return printerBox_->findText(Text(printer), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PrinterSetupForm::ShowPrinter(const std::string& printer) {
  shownPrinter_ = printer;
  shownSettings_ = printer == openedPrinter_ ? openedSettings_ : system_.DefaultSettings(printer);
  Fill(paperSizeBox_, system_.PaperSizes(printer), shownSettings_.paperSize);
  Fill(paperSourceBox_, system_.PaperSources(printer), shownSettings_.paperSource);
  ShowQualities(system_.PrintQualities(printer), shownSettings_.quality);
  ShowSettings(shownSettings_);
}

void PrinterSetupForm::ShowQualities(const std::vector<int>& qualities, std::optional<int> current) {
  qualityBox_->clear();
  for (const int quality : qualities) {
    if (const char* name = QualityName(quality)) qualityBox_->addItem(name, quality);
  }
  qualityBox_->setCurrentIndex(current ? qualityBox_->findData(*current) : -1);
  fields_->setRowVisible(qualityBox_, qualityBox_->count() > 0);
}

void PrinterSetupForm::ShowSettings(const PrinterSettings& settings) {
  orientationBox_->setEnabled(settings.orientation.has_value());
  // Anything but portrait is landscape.
  const bool portrait = settings.orientation == kPortrait;
  // Exclusive radio buttons cannot all be cleared, which a printer without
  // an orientation needs.
  for (QRadioButton* button : {portraitButton_, landscapeButton_}) button->setAutoExclusive(false);
  portraitButton_->setChecked(portrait);
  landscapeButton_->setChecked(settings.orientation && !portrait);
  for (QRadioButton* button : {portraitButton_, landscapeButton_}) button->setAutoExclusive(true);
}

PrinterSettings PrinterSetupForm::ChosenSettings() const {
  PrinterSettings chosen = shownSettings_;
  chosen.paperSize = Chosen(paperSizeBox_, shownSettings_.paperSize);
  chosen.paperSource = Chosen(paperSourceBox_, shownSettings_.paperSource);
  if (qualityBox_->currentIndex() >= 0) chosen.quality = qualityBox_->currentData().toInt();
  if (shownSettings_.orientation) {
    if (portraitButton_->isChecked())
      chosen.orientation = kPortrait;
    else if (*shownSettings_.orientation == kPortrait)
      chosen.orientation = kLandscape;
  }
  return chosen;
}

}  // namespace slide_rule
