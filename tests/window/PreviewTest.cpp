// The preview: after every change of the window's size the image fills the
// client area below the panel, its bitmap has exactly the image's size, and
// holds the sheet drawn at the image's width on white.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QTest>
#include <cstring>

#include "raster/Bitmap.h"
#include "raster/BitmapCanvas.h"
#include "fonts/Typeface.h"
#include "tests/window/ErrorBoxCapture.h"
#include "window/Image.h"
#include "drawing/SlideRule.h"
#include "window/Unit1.h"
#include "tests/window/WindowFixture.h"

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

// The sheet drawn directly on a fresh bitmap of the given size.
void DrawReference(TBitmap& reference, int width, int height) {
  reference.SetWidth(width);
  reference.SetHeight(height);
  BitmapCanvas canvas(reference, kStandardPixelsPerInch, Typeface::Sheet());
  canvas.FillRect(0, 0, width, height);
  DrawSlideRule(canvas, width, false);
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), a.BytesPerLine()) != 0) return false;
  }
  return true;
}

TEST_F(PreviewTest, BitmapHasTheImagesSizeAndTheSheetAtItsWidthAfterEveryResize) {
  ErrorBoxCapture capture;
  TfrmSlideRule window;
  window.show();
  // Wide and low (the sheet's bottom is cut off), narrow and tall (white
  // below the sheet), and back to larger sizes over the earlier drawings.
  const QSize sizes[] = {{900, 700}, {1280, 300}, {300, 900}, {641, 481}, {1000, 800}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    ResizeTo(window, size.width(), size.height());
    const QSize imageSize(size.width(), size.height() - kPanelHeight);
    EXPECT_EQ(window.Image1->geometry(), QRect(QPoint(0, kPanelHeight), imageSize));
    ASSERT_TRUE(window.Image1->HasBitmap());
    const TBitmap& bitmap = window.Image1->Bitmap();
    ASSERT_EQ(QSize(bitmap.Width(), bitmap.Height()), imageSize);
    TBitmap reference;
    DrawReference(reference, imageSize.width(), imageSize.height());
    EXPECT_TRUE(SamePixels(bitmap, reference));
  }
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PreviewTest, TheScreenShowsTheBitmap) {
  TfrmSlideRule window;
  window.show();
  ResizeTo(window, 700, 500);
  const TBitmap& bitmap = window.Image1->Bitmap();
  const QImage shown = window.grab(window.Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(bitmap.Width(), bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    ASSERT_EQ(std::memcmp(shown.constScanLine(y), bitmap.ScanLine(y), bitmap.BytesPerLine()), 0) << "row " << y;
  }
}

TEST_F(PreviewTest, FormCreateDrawsThePreviewBeforeTheWindowIsShown) {
  TfrmSlideRule window;
  ASSERT_TRUE(window.Image1->HasBitmap());
  const TBitmap& bitmap = window.Image1->Bitmap();
  EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), window.Image1->size());
  EXPECT_EQ(window.Image1->geometry(),
            QRect(0, kPanelHeight, window.width(), window.height() - kPanelHeight));
  TBitmap reference;
  DrawReference(reference, bitmap.Width(), bitmap.Height());
  EXPECT_TRUE(SamePixels(bitmap, reference));
}

TEST_F(PreviewTest, MaximisingAndRestoringRedraw) {
  TfrmSlideRule window;
  window.resize(500, 400);
  window.show();
  window.showMaximized();
  QApplication::processEvents();
  const QSize maximised = window.size();
  ASSERT_NE(maximised, QSize(500, 400));
  EXPECT_EQ(window.Image1->Bitmap().Width(), maximised.width());
  EXPECT_EQ(window.Image1->Bitmap().Height(), maximised.height() - kPanelHeight);
  window.showNormal();
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(500, 400));
  EXPECT_EQ(window.Image1->Bitmap().Width(), 500);
}

TEST_F(PreviewTest, AClientAreaShorterThanThePanelKeepsTheImagesHeight) {
  ErrorBoxCapture capture;
  TfrmSlideRule window;
  window.show();
  ResizeTo(window, 400, 300);
  ResizeTo(window, 380, 30);  // no room left: the image keeps its height
  EXPECT_EQ(window.Image1->geometry(), QRect(0, kPanelHeight, 380, 300 - kPanelHeight));
  EXPECT_EQ(window.Image1->Bitmap().Width(), 380);
  EXPECT_EQ(window.Image1->Bitmap().Height(), 300 - kPanelHeight);
  EXPECT_EQ(window.Panel1->geometry(), QRect(0, 0, 380, kPanelHeight));

  ResizeTo(window, 360, kPanelHeight);  // exactly no room: height 0
  EXPECT_EQ(window.Image1->geometry(), QRect(0, kPanelHeight, 360, 0));
  EXPECT_EQ(window.Image1->Bitmap().Height(), 0);

  ResizeTo(window, 340, 10);
  EXPECT_EQ(window.Image1->height(), 0);
  EXPECT_EQ(window.Image1->Bitmap().Width(), 340);

  ResizeTo(window, 400, 300);  // room again: drawn as ever
  TBitmap reference;
  DrawReference(reference, 400, 300 - kPanelHeight);
  EXPECT_TRUE(SamePixels(window.Image1->Bitmap(), reference));
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PreviewTest, AnImageOfWidthZeroDrawsNothingAndReportsNothing) {
  ErrorBoxCapture capture;
  TfrmSlideRule window;
  window.show();
  ResizeTo(window, 400, 300);
  window.Image1->resize(0, 259);
  window.FormResize(&window);
  EXPECT_EQ(window.Image1->Bitmap().Width(), 0);
  EXPECT_EQ(window.Image1->Bitmap().Height(), 259);
  window.repaint();
  QApplication::processEvents();
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PreviewTest, TheWindowShrinksToAlmostNothing) {
  ErrorBoxCapture capture;
  TfrmSlideRule window;
  window.show();
  ResizeTo(window, 800, 600);
  ResizeTo(window, 1, 1);
  EXPECT_EQ(window.Image1->width(), 1);
  EXPECT_EQ(window.Image1->Bitmap().Width(), 1);
  EXPECT_TRUE(capture.Boxes().empty());
}

}  // namespace
}  // namespace slide_rule
