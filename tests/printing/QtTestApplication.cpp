// Every test of a printing program without widgets runs inside a QGuiApplication.
#include <QGuiApplication>

#include "tests/printing/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new slide_rule::testing::QtApplicationEnvironment<QGuiApplication>);

}  // namespace
