#pragma once
// The image control of the preview: it holds a device bitmap and shows it
// 1:1 on the screen's physical pixels at its top left, neither stretched nor
// centred. Painting only copies the bitmap's pixels to the screen; the owner
// draws into the bitmap.

#include <QRect>
#include <QWidget>
#include <memory>

namespace slide_rule {

class TBitmap;

// How the owning window places the control: where it was put, or filling
// the client area below the controls aligned to the top.
enum class TAlign { alNone, alClient };

class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent);
  ~TImage() override;

  // The picture's bitmap in the device format, created on first use and
  // kept for the life of the control.
  TBitmap& Bitmap();
  bool HasBitmap() const { return bitmap_ != nullptr; }

  // The physical pixels of the window that lie wholly inside the control.
  // At a fractional device-pixel ratio the control's edges may cut pixels;
  // the bitmap starts at the first whole one, so each of its pixels is one
  // pixel of the screen. Its size is the size the bitmap should have.
  QRect DeviceArea() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { align_ = align; }

  // The image never asks for room: the window may shrink to nothing.
  QSize sizeHint() const override { return {0, 0}; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TBitmap> bitmap_;
  TAlign align_ = TAlign::alNone;
};

}  // namespace slide_rule
