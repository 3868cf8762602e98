#include "stake/radial_stakeout.hpp"

#include <gtest/gtest.h>

#include "points.hpp"

namespace qv::stake {
namespace {

constexpr double kAngle = 0.5 / 3600.0;

TEST(RadialStakeout, AngleRight) {
  struct Case {
    const char* what;
    double to_point, to_backsight, angle;
  };
  const Case cases[] = {
      {"on the backsight", 45, 45, 0},
      // 76.013 - 256.013 + 180 leaves -2.8e-14, a full turn less a trace: 360.0000 in print.
      {"on the backsight, cancelling", 76.013, 76.013, 0},
      {"on the backsight, other way", 76.083, 76.083, 0},
      {"directly behind the setup", 30, 210, 180},
      {"behind, backsight past south", 10, 190, 180},
      {"a right angle right", 90, 0, 90},
      {"a right angle left", 270, 0, 270},
      {"across north", 10, 350, 20},
      {"across north the other way", 350, 10, 340},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(angle_right(c.to_point, core::back_azimuth(c.to_backsight)), c.angle, kAngle)
        << c.what;
  }
  // Every point on the backsight line reads 0.0000, none 360.0000.
  for (int i = 0; i < 36000; ++i) {
    const double z = i / 100.0 + 0.003;
    ASSERT_NEAR(angle_right(z, core::back_azimuth(z)), 0.0, 1e-9) << z;
  }
}

TEST(RadialStakeout, SearchOfARange) {
  core::Job job(50);
  test::place(job, 1, 1000, 1000);            // setup
  test::place(job, 2, 1100, 1000);            // backsight, due north
  test::place(job, 3, 1300, 1400);            // 500 exactly, azimuth 53.1301
  test::place(job, 4, 1300.0006, 1400.0008);  // 500.001: outside
  test::place(job, 6, 0, 1200);               // northing 0: no point
  test::place(job, 7, 900, 1000);             // directly behind the setup
  test::place(job, 8, 1200, 1000);            // in the direction of the backsight
  test::place(job, 9, 1000, 4000);            // far away
  const double back = core::back_azimuth(0);

  const StakeoutRange r = radial_stakeout(job, {1000, 1000}, back, 3, 9, 500);
  ASSERT_EQ(r.shots.size(), 3u);
  EXPECT_EQ(r.shots[0].point, 3);
  EXPECT_NEAR(r.shots[0].angle_right, 53.130102, kAngle);
  EXPECT_EQ(r.shots[0].course.distance, 500);
  EXPECT_EQ(r.shots[1].point, 7);
  EXPECT_EQ(r.shots[1].angle_right, 180);
  EXPECT_EQ(r.shots[2].point, 8);
  EXPECT_EQ(r.shots[2].angle_right, 0);
  // The far point is skipped, but its inverse is the last one made.
  ASSERT_TRUE(r.last_inverse.has_value());
  EXPECT_EQ(r.last_inverse->azimuth, 90);
  EXPECT_EQ(r.last_inverse->distance, 3000);

  EXPECT_TRUE(radial_stakeout(job, {1000, 1000}, back, 9, 3, 500).shots.empty());
  EXPECT_FALSE(radial_stakeout(job, {1000, 1000}, back, 5, 6, 500).last_inverse.has_value());
  // A range past the table ends at MAXPT; the setup itself is listed at distance 0.
  const StakeoutRange all = radial_stakeout(job, {1000, 1000}, back, 1, 99, 5000);
  ASSERT_EQ(all.shots.size(), 7u);
  EXPECT_EQ(all.shots.front().point, 1);
  EXPECT_EQ(all.shots.back().point, 9);
}

TEST(RadialStakeout, SearchDistanceBoundary) {
  EXPECT_TRUE(within_search(500, 500));
  EXPECT_TRUE(within_search(500.0004, 500));
  EXPECT_FALSE(within_search(500.001, 500));
}

}  // namespace
}  // namespace qv::stake
