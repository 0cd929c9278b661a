// The preview: after every change of the window's size the image fills the
// client area below the panel, its bitmap has exactly the image's size, and
// holds the whole sheet on white, as wide as it fits the image.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "drawing/SheetProportion.h"
#include "drawing/SlideRule.h"
#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "tests/support/SheetFace.h"
#include "tests/window/ErrorBoxCapture.h"
#include "tests/window/WindowFixture.h"
#include "window/AssembledView.h"
#include "window/Image.h"
#include "window/Unit1.h"

namespace slide_rule {
namespace {

constexpr int kPanelHeight = 41;

class PreviewTest : public WindowFixture {
 protected:
  // Resizes the shown window and lets Qt deliver the resize.
  void ResizeTo(TfrmSlideRule& window, int width, int height) {
    window.resize(width, height);
    QApplication::processEvents();
    ASSERT_EQ(window.size(), QSize(width, height));
  }
};

// The sheet drawn at `sheetWidth` directly on a fresh white bitmap of the given size.
void DrawReference(TBitmap& reference, int width, int height, int sheetWidth) {
  reference.SetWidth(width);
  reference.SetHeight(height);
  BitmapCanvas canvas(reference, kStandardPixelsPerInch, testing::SheetFace());
  canvas.FillRect(0, 0, width, height);
  DrawSlideRule(canvas, sheetWidth, false);
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), a.BytesPerLine()) != 0) return false;
  }
  return true;
}

TEST_F(PreviewTest, BitmapHasTheImagesSizeAndTheWholeSheetAsWideAsFitsAfterEveryResize) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  // Narrow and tall (white below the sheet: drawn at the image's width),
  // wide and low (white right of it: drawn at the height's width), and back
  // to larger sizes over the earlier drawings.
  struct Size {
    QSize window;
    int sheetWidth;
  };
  const Size sizes[] = {{{900, 700}, 900},   {{1280, 300}, 386},  {{860, 1200}, 860}, {{2000, 481}, 656},
                        {{1000, 800}, 1000}, {{1000, 711}, 1000}, {{1000, 710}, 998}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.window.width()) + "x" + std::to_string(size.window.height()));
    ResizeTo(window, size.window.width(), size.window.height());
    const QSize imageSize(size.window.width(), size.window.height() - kPanelHeight);
    EXPECT_EQ(window.Image1->geometry(), QRect(QPoint(0, kPanelHeight), imageSize));
    ASSERT_TRUE(window.Image1->HasBitmap());
    const TBitmap& bitmap = window.Image1->Bitmap();
    ASSERT_EQ(QSize(bitmap.Width(), bitmap.Height()), imageSize);
    TBitmap reference;
    DrawReference(reference, imageSize.width(), imageSize.height(), size.sheetWidth);
    EXPECT_TRUE(SamePixels(bitmap, reference));
  }
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PreviewTest, TheScreenShowsTheBitmap) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  ResizeTo(window, 900, 500);
  const TBitmap& bitmap = window.Image1->Bitmap();
  const QImage shown = window.grab(window.Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(bitmap.Width(), bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    ASSERT_EQ(std::memcmp(shown.constScanLine(y), bitmap.ScanLine(y), bitmap.BytesPerLine()), 0) << "row " << y;
  }
}

TEST_F(PreviewTest, FormCreateDrawsThePreviewBeforeTheWindowIsShown) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  ASSERT_TRUE(window.Image1->HasBitmap());
  const TBitmap& bitmap = window.Image1->Bitmap();
  EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), window.Image1->size());
  EXPECT_EQ(window.Image1->geometry(), QRect(0, kPanelHeight, window.width(), window.height() - kPanelHeight));
  TBitmap reference;
  DrawReference(reference, bitmap.Width(), bitmap.Height(), SheetWidthToFit(bitmap.Width(), bitmap.Height()));
  EXPECT_TRUE(SamePixels(bitmap, reference));
}

TEST_F(PreviewTest, MaximisingAndRestoringRedraw) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.resize(900, 400);
  window.show();
  window.showMaximized();
  QApplication::processEvents();
  const QSize maximised = window.size();
  ASSERT_NE(maximised, QSize(900, 400));
  EXPECT_EQ(window.Image1->Bitmap().Width(), maximised.width());
  EXPECT_EQ(window.Image1->Bitmap().Height(), maximised.height() - kPanelHeight);
  window.showNormal();
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(900, 400));
  EXPECT_EQ(window.Image1->Bitmap().Width(), 900);
}

// The window shrinks no further than its tool strip: every control of the
// strip stays whole, and the preview may have no height at all.
TEST_F(PreviewTest, TheWindowShrinksToItsToolStripAndNoFurther) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  ResizeTo(window, 1000, 600);
  window.resize(1, 1);
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(856, kPanelHeight));
  EXPECT_EQ(window.Panel1->geometry(), QRect(0, 0, 856, kPanelHeight));
  for (const QWidget* control : window.Panel1->findChildren<QWidget*>()) {
    if (control->isVisible()) {
      EXPECT_TRUE(window.Panel1->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
  }
  EXPECT_TRUE(window.rect().contains(window.edPrinterName->geometry()));
  EXPECT_EQ(window.Image1->geometry(), QRect(0, kPanelHeight, 856, 0));
  EXPECT_EQ(window.Image1->Bitmap().Width(), 856);
  EXPECT_EQ(window.Image1->Bitmap().Height(), 0);

  ResizeTo(window, 900, 300);  // room again: drawn as ever
  TBitmap reference;
  DrawReference(reference, 900, 300 - kPanelHeight, 386);
  EXPECT_TRUE(SamePixels(window.Image1->Bitmap(), reference));
  EXPECT_TRUE(capture.Boxes().empty());
}

// The bytes a bitmap's image takes, all its rows.
std::size_t ImageBytes(const TBitmap& bitmap) {
  return bitmap.BytesPerLine() * static_cast<std::size_t>(bitmap.Height());
}

// A huge window made small again gives back what its pictures took: the
// preview's, and the assembled view's.
TEST_F(PreviewTest, AHugeWindowMadeSmallAgainGivesThePicturesStorageBack) {
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  ResizeTo(window, 8000, 1000);
  const TBitmap& preview = window.Image1->Bitmap();
  ASSERT_GE(preview.CapacityBytes(), std::size_t{8000} * 959 * 4);
  ResizeTo(window, 1000, 600);
  EXPECT_EQ(preview.CapacityBytes(), ImageBytes(preview));

  QTest::mouseClick(window.btAssembledView, Qt::LeftButton);
  ResizeTo(window, 8000, 1400);
  const TBitmap& front = window.AssembledView1->Sheet().View();
  ASSERT_GT(front.Width(), 4000);  // as wide as the front fits 1400 rows with the read-out and the panel
  ResizeTo(window, 1000, 600);
  ASSERT_LE(front.Width(), 1000);
  EXPECT_EQ(front.CapacityBytes(), ImageBytes(front));
}

TEST_F(PreviewTest, AnImageOfWidthZeroDrawsNothingAndReportsNothing) {
  ErrorBoxCapture capture;
  TfrmSlideRule window(NkPrinter(), testing::SheetFace());
  window.show();
  ResizeTo(window, 900, 300);
  window.Image1->resize(0, 259);
  window.FormResize(&window);
  EXPECT_EQ(window.Image1->Bitmap().Width(), 0);
  EXPECT_EQ(window.Image1->Bitmap().Height(), 259);
  window.repaint();
  QApplication::processEvents();
  EXPECT_TRUE(capture.Boxes().empty());
}

}  // namespace
}  // namespace slide_rule
