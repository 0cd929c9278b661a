// The window's tests run in one application object, on Qt's offscreen
// platform (also when CTest lists the cases, without the test environment).

#include <gtest/gtest.h>

#include "window/Application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  slide_rule::TApplication::UseScreenPixels();
  testing::InitGoogleTest(&argc, argv);
  slide_rule::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
