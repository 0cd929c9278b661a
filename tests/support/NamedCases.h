#pragma once
// Parameterized tests whose rows carry a `name`: each row becomes a case of
// that name, so one row can be run and reported alone (--gtest_filter=*/Name).

#include <gtest/gtest.h>

#include <string>

namespace slide_rule {

struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

// Cases over sheet widths are named Width<pixels>.
inline std::string WidthName(const ::testing::TestParamInfo<int>& info) { return "Width" + std::to_string(info.param); }

}  // namespace slide_rule
