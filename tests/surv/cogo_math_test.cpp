#include "surv/cogo_math.hpp"

#include <gtest/gtest.h>

namespace qv::surv {
namespace {

// The course rule (directions, angle checks, offsets) is tested with core/course.

TEST(AreaFigures, SquareFeetAndAcres) {
  EXPECT_NEAR(area_figures(-43560).square, 43560, 1e-9);
  EXPECT_NEAR(area_figures(-43560).large, 1.0, 1e-12);
  EXPECT_NEAR(area_figures(10000).large, 0.229568, 1e-6);
  EXPECT_EQ(area_figures(0).large, 0.0);
}

}  // namespace
}  // namespace qv::surv
