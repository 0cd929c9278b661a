#pragma once
// The main window: a tool strip along the top with the print and printer-setup
// buttons, the current printer's and paper's names and the hidden bitmap
// export button; below it the preview of the whole sheet, redrawn on the
// screen's physical pixels at every change of the window's size or screen.

#include <QWidget>

#include "drawing/Practice.h"
#include "printing/dialogs/NkPrinterSetupDialog.h"
#include "printing/dialogs/PrinterProcedures.h"
#include "raster/BitmapCanvas.h"
#include "window/DesignScaling.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace slide_rule {

class TAssembledView;
class TTeachPanel;
class TImage;
class TNkPrinter;
class Typeface;

class TfrmSlideRule : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and its controls for the screen's resolution, which
  // the preview's text is drawn for too, then runs FormCreate; a failure of
  // FormCreate is reported and the window is still made. The printer steps
  // go through `printer`, and every text is in `face`; both must outlive the
  // window.
  TfrmSlideRule(TNkPrinter& printer, Typeface& face, int pixelsPerInch = kStandardPixelsPerInch,
                QWidget* parent = nullptr);
  ~TfrmSlideRule() override;

  // The controls, owned by the window; in creation order, which is their
  // stacking order (later ones lie above earlier ones).
  TImage* Image1;
  QFrame* Panel1;
  QPushButton* btPrintOut;
  QPushButton* Button1;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* edPaperSize;
  QPushButton* btOutputBitmap;
  QLineEdit* edPrinterName;
  // The two views of the client area (the sheet is the default), and the guide.
  QPushButton* btSheetView;
  QPushButton* btAssembledView;
  QPushButton* btGuide;
  TAssembledView* AssembledView1;
  // Under the assembled view's read-out: solving and practice.
  TTeachPanel* TeachPanel1;
  TNkPrinterSetupDialog NkPrinterSetupDialog1;

  // Event handlers. Each lets its failures leave as exceptions; the window
  // runs them through Dispatch, which reports them.
  void FormCreate(QObject* Sender);
  void FormResize(QObject* Sender);
  void FormPaint(QObject* Sender);
  void btPrintOutClick(QObject* Sender);
  void Button1Click(QObject* Sender);
  void btOutputBitmapClick(QObject* Sender);
  // Shows the sheet (false) or the assembled rule (true) below the panel.
  void ShowAssembled(bool assembled);
  void btGuideClick(QObject* Sender);

  // Qt sizes a new window from this, bounded to two thirds of the screen.
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays out the panel along the top and, once aligned, the image below it.
  void AlignControls();
  PrinterNameBoxes NameBoxes();

  TNkPrinter& printer_;
  Typeface& face_;
  int pixelsPerInch_;  // logical: the preview draws for this times the ratio
  DesignScaling scale_;
  bool screenWatched_ = false;
  // Practice problems are drawn from here; a new session, new problems.
  PracticeEngine practice_;
};

}  // namespace slide_rule
