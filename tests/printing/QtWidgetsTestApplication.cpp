// Every test of a printing program that opens the setup dialog runs inside a QApplication.
#include <QApplication>

#include "tests/printing/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new slide_rule::testing::QtApplicationEnvironment<QApplication>);

}  // namespace
