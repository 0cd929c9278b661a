#pragma once
// A Qt application object around every test of a program (fonts, paint
// devices and widgets need one), on the offscreen platform unless the
// environment names another. Each program registers it once, with the
// application class it needs.
#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

namespace slide_rule::testing {

template <typename Application>
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<Application>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "printing-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<Application> application_;
};

}  // namespace slide_rule::testing
