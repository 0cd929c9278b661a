#include "window/Unit1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <random>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "fonts/Typeface.h"
#include "output/bitmap/BitmapExport.h"
#include "printing/access/NkPrinters.h"
#include "printing/access/PrintSlideRule.h"
#include "raster/Bitmap.h"
#include "window/Application.h"
#include "window/AssembledView.h"
#include "window/EventDispatch.h"
#include "window/Guide.h"
#include "window/Image.h"
#include "window/TeachPanel.h"
#include "window/WaitCursor.h"
#include "window/WindowFont.h"

namespace slide_rule {

namespace {

constexpr int kPanelHeight = 41;
// The tool strip's controls end with the guide's button (784 + 56); the
// strip keeps the same margin on the right as on the left.
constexpr int kToolStripWidth = 784 + 56 + 16;

template <class Control>
Control* Place(Control* control, const DesignScaling& scale, int left, int top, int width, int height) {
  control->setGeometry(scale(left), scale(top), scale(width), scale(height));
  return control;
}

QPushButton* MakeButton(QWidget* parent, const char* objectName, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QLatin1String(objectName));
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* objectName, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QLatin1String(objectName));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const char* objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(objectName));
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

TfrmSlideRule::TfrmSlideRule(TNkPrinter& printer, Typeface& face, int pixelsPerInch, QWidget* parent)
    : QWidget(parent),
      NkPrinterSetupDialog1(this),
      printer_(printer),
      face_(face),
      pixelsPerInch_(pixelsPerInch),
      scale_(pixelsPerInch),
      practice_(std::random_device{}()) {
  setObjectName(QStringLiteral("frmSlideRule"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setFont(WindowFont(face_, scale_.FontPixels()));
  setBackgroundRole(QPalette::Base);
  setForegroundRole(QPalette::Text);
  setAutoFillBackground(true);

  Image1 = new TImage(this);
  Image1->setObjectName(QStringLiteral("Image1"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setBackgroundRole(QPalette::Button);
  Panel1->setAutoFillBackground(true);

  btPrintOut = Place(MakeButton(Panel1, "btPrintOut", "印刷"), scale_, 16, 8, 75, 25);
  Button1 = Place(MakeButton(Panel1, "Button1", "プリンタ設定"), scale_, 96, 8, 75, 25);
  Label1 = Place(MakeLabel(Panel1, "Label1", "出力先 :"), scale_, 184, 16, 42, 12);
  Label2 = Place(MakeLabel(Panel1, "Label2", "用紙サイズ : "), scale_, 408, 16, 68, 12);
  edPaperSize = Place(MakeReadOnlyEdit(Panel1, "edPaperSize"), scale_, 480, 12, 169, 20);
  btOutputBitmap = Place(MakeButton(Panel1, "btOutputBitmap", "ビットマップに出力"), scale_, 568, 8, 113, 25);
  btOutputBitmap->setVisible(false);

  // A child of the window, not of the panel: created after the panel, it lies
  // above the panel's strip between the two labels.
  edPrinterName = Place(MakeReadOnlyEdit(this, "edPrinterName"), scale_, 232, 12, 161, 20);
  edPrinterName->setFocusPolicy(Qt::ClickFocus);  // not a tab stop

  // After the paper box: the two views, one of them down, and the guide.
  AssembledView1 = new TAssembledView(pixelsPerInch_, face_, this);
  AssembledView1->setVisible(false);
  TeachPanel1 = new TTeachPanel(*AssembledView1, practice_, AssembledView1);
  AssembledView1->SetPanel(TeachPanel1);
  btSheetView = Place(MakeButton(Panel1, "btSheetView", "展開図"), scale_, 664, 8, 56, 25);
  btAssembledView = Place(MakeButton(Panel1, "btAssembledView", "組立図"), scale_, 720, 8, 56, 25);
  for (QPushButton* view : {btSheetView, btAssembledView}) {
    view->setCheckable(true);
    view->setAutoExclusive(true);
  }
  btSheetView->setChecked(true);
  btGuide = Place(MakeButton(Panel1, "btGuide", "使い方"), scale_, 784, 8, 56, 25);

  // Tab order: the window's printer-name box, then the panel's controls.
  setTabOrder(edPrinterName, btPrintOut);
  setTabOrder(btPrintOut, btOutputBitmap);
  setTabOrder(btOutputBitmap, Button1);
  setTabOrder(Button1, edPaperSize);
  setTabOrder(edPaperSize, btSheetView);
  // The assembled view follows its button: switched to by the arrow keys,
  // which leave the focus on the button, it is the next Tab away.
  setTabOrder(btSheetView, btAssembledView);
  setTabOrder(btAssembledView, AssembledView1);
  // Then the panel under it, top to bottom, left to right.
  QWidget* previous = AssembledView1;
  for (QWidget* next : std::initializer_list<QWidget*>{
           TeachPanel1->btSolveMode, TeachPanel1->btPracticeMode, TeachPanel1->cbKind, TeachPanel1->edKnown[0],
           TeachPanel1->edKnown[1], TeachPanel1->btSolve, TeachPanel1->btPose, TeachPanel1->edReading,
           TeachPanel1->btJudge, TeachPanel1->lbSteps, btGuide}) {
    setTabOrder(previous, next);
    previous = next;
  }

  connect(btPrintOut, &QPushButton::clicked, this, [this] { Dispatch([this] { btPrintOutClick(btPrintOut); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Dispatch([this] { Button1Click(Button1); }); });
  connect(btOutputBitmap, &QPushButton::clicked, this,
          [this] { Dispatch([this] { btOutputBitmapClick(btOutputBitmap); }); });
  connect(btAssembledView, &QPushButton::toggled, this,
          [this](bool on) { Dispatch([this, on] { ShowAssembled(on); }); });
  connect(btGuide, &QPushButton::clicked, this, [this] { Dispatch([this] { btGuideClick(btGuide); }); });

  // The tool strip stays whole; the preview may shrink to nothing.
  setMinimumSize(scale_(kToolStripWidth), scale_(kPanelHeight));

  AlignControls();
  Dispatch([this] { FormCreate(this); });
}

TfrmSlideRule::~TfrmSlideRule() = default;

void TfrmSlideRule::AlignControls() {
  const int panelHeight = scale_(kPanelHeight);
  Panel1->setGeometry(0, 0, width(), panelHeight);
  if (Image1->Align() == TAlign::alClient) {
    // A client area shorter than the panel leaves the image its last height.
    const int space = height() - panelHeight;
    Image1->setGeometry(0, panelHeight, width(), space >= 0 ? space : Image1->height());
  }
  AssembledView1->setGeometry(Image1->geometry());
}

QSize TfrmSlideRule::sizeHint() const {
  // The whole sheet, as large as fits two thirds of the screen's width and
  // height below the panel, and no narrower than the tool strip.
  const QScreen* display = screen();
  const QSize screenArea = display != nullptr ? display->availableGeometry().size() : QSize(scale_(1080), scale_(828));
  const int sheetWidth =
      SheetWidthToFit(screenArea.width() * 2 / 3, screenArea.height() * 2 / 3 - scale_(kPanelHeight));
  const int width = std::max(sheetWidth, scale_(kToolStripWidth));
  return {width, scale_(kPanelHeight) + HeightToFitSheet(width)};
}

PrinterNameBoxes TfrmSlideRule::NameBoxes() {
  // A name longer than its box shows from its beginning.
  const auto show = [](QLineEdit* box, const std::string& name) {
    box->setText(QString::fromStdString(name));
    box->setCursorPosition(0);
  };
  return {[this, show](const std::string& name) { show(edPrinterName, name); },
          [this, show](const std::string& name) { show(edPaperSize, name); }};
}

void TfrmSlideRule::FormCreate(QObject* Sender) {
  Image1->SetAlign(TAlign::alClient);
  AlignControls();
  {
    const WaitCursor waiting;
    ShowPrinterAtStart(printer_, NameBoxes());
  }
  FormResize(Sender);
}

void TfrmSlideRule::FormResize(QObject*) {
  // The bitmap covers the image's physical pixels, and the sheet is drawn
  // for them: as wide as its whole height fits, at the screen's true
  // resolution, so each line lies on pixels of the screen.
  const QSize device = Image1->DeviceArea().size();
  const qreal ratio = Image1->devicePixelRatioF();
  TBitmap& bitmap = Image1->Bitmap();
  // The sheet is drawn on white over the whole bitmap: nothing old is kept.
  bitmap.Reset(device.width(), device.height(), clWhite);
  BitmapCanvas canvas(bitmap, DeviceDotsPerInch(pixelsPerInch_, ratio), face_);
  DrawSlideRule(canvas, SheetWidthToFit(device.width(), device.height()), false);
  Image1->update();
}

void TfrmSlideRule::FormPaint(QObject*) {
  // The image repaints itself from its bitmap; the window draws nothing.
}

void TfrmSlideRule::btPrintOutClick(QObject*) {
  const WaitCursor waiting;
  PrintSlideRule(printer_);
}

void TfrmSlideRule::Button1Click(QObject*) {
  // The setup dialog itself shows the ordinary cursor.
  const WaitCursor waiting;
  SetUpPrinter(printer_, NkPrinterSetupDialog1, NameBoxes());
}

void TfrmSlideRule::btOutputBitmapClick(QObject*) { ExportSlideRuleBitmaps(".", face_, pixelsPerInch_); }

void TfrmSlideRule::ShowAssembled(bool assembled) {
  Image1->setVisible(!assembled);
  AssembledView1->setVisible(assembled);
  if (assembled) AssembledView1->setFocus();
}

void TfrmSlideRule::btGuideClick(QObject*) { OpenGuide(QCoreApplication::applicationDirPath(), *this); }

void TfrmSlideRule::showEvent(QShowEvent*) {
  // On another screen the ratio or the resolution may differ: draw anew for it.
  if (screenWatched_ || windowHandle() == nullptr) return;
  screenWatched_ = true;
  connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* shown) {
    if (shown != nullptr) pixelsPerInch_ = DotsPerInchOf(shown);
    Dispatch([this] { FormResize(this); });
    Dispatch([this] { AssembledView1->SetPixelsPerInch(pixelsPerInch_); });
  });
}

void TfrmSlideRule::resizeEvent(QResizeEvent*) {
  AlignControls();
  Dispatch([this] { FormResize(this); });
}

void TfrmSlideRule::paintEvent(QPaintEvent*) {
  Dispatch([this] { FormPaint(this); });
}

}  // namespace slide_rule
