#pragma once
// A canvas that passes every operation on to another one and fails, like a
// broken driver, at a chosen drawing operation: the way tests make a drawing
// fail halfway through a page.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "drawing/Canvas.h"

namespace slide_rule::testing {

class FailingCanvas : public Canvas {
 public:
  // Throws std::runtime_error(message) instead of the failAtOp-th operation
  // that changes the canvas or its state (1 = the first); never when unset.
  FailingCanvas(Canvas& inner, std::optional<int> failAtOp, std::string message)
      : inner_(inner), failAtOp_(failAtOp), message_(std::move(message)) {}

  void SetPenColor(TColor color) override {
    Do([&] { inner_.SetPenColor(color); });
  }
  void SetPenWidth(int width) override {
    Do([&] { inner_.SetPenWidth(width); });
  }
  void SetPenStyle(TPenStyle style) override {
    Do([&] { inner_.SetPenStyle(style); });
  }
  void SetLineRole(TLineRole role) override {
    Do([&] { inner_.SetLineRole(role); });
  }
  void SetFontHeight(int height) override {
    Do([&] { inner_.SetFontHeight(height); });
  }
  void SetFontColor(TColor color) override {
    Do([&] { inner_.SetFontColor(color); });
  }
  int FontPixelsPerInch() const override { return inner_.FontPixelsPerInch(); }
  void MoveTo(int x, int y) override {
    Do([&] { inner_.MoveTo(x, y); });
  }
  void LineTo(int x, int y) override {
    Do([&] { inner_.LineTo(x, y); });
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Do([&] { inner_.Rectangle(x1, y1, x2, y2); });
  }
  void TextOut(int x, int y, const std::string& text) override {
    Do([&] { inner_.TextOut(x, y, text); });
  }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }

 private:
  template <typename Op>
  void Do(Op op) {
    if (failAtOp_ && ++count_ == *failAtOp_) throw std::runtime_error(message_);
    op();
  }

  Canvas& inner_;
  std::optional<int> failAtOp_;
  std::string message_;
  int count_ = 0;
};

}  // namespace slide_rule::testing
