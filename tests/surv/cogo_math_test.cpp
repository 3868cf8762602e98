#include "surv/cogo_math.hpp"

#include <gtest/gtest.h>

namespace qv::surv {
namespace {

// Tolerances: half a second of arc for azimuths, the same in packed form for bearings.
constexpr double kAngle = 0.5 / 3600.0;
constexpr double kPacked = 0.00005;

struct DirectionCase {
  int code;
  double angle;  // packed, as typed
  double last_azimuth;
  int result_code;
  double result_bearing;  // packed
  double azimuth;
};

// Worked by hand from the angle-code rules: bearings by quadrant, turns from the back-sight
// (AL, AR) or the prolongation (DL, DR) of the last course.
const DirectionCase kDirections[] = {
    {1, 45.3015, 0, 1, 45.3015, 45.504167},
    {1, 135, 0, 1, 135, 135},  // code 1 above 90 is an azimuth
    {2, 30, 0, 2, 30, 150},
    {3, 90, 0, 3, 90, 270},
    {4, 0.3, 0, 4, 0.3, 359.5},
    {7, 90, 0, 3, 90, 270},         // AR 90 from north: west
    {6, 90, 0, 1, 90, 90},          // AL 90 from north: east
    {9, 10, 355, 1, 5, 5},          // DR 10 through north
    {8, 10, 5, 4, 5, 355},          // DL 10 back through north
    {7, 90, 90, 1, 0, 0},           // AR 90 from east: north
    {7, 180, 90, 1, 90, 90},        // AR 180 goes straight on
    {6, 270.3, 0, 3, 89.3, 269.5},  // AL 270 deg 30 min
    {9, 45.3, 0, 1, 45.3, 45.5},    // packed turn angle
    // A negative turning angle turns by its magnitude the other way.
    {9, -10.3, 0, 4, 10.3, 349.5},
    {7, -90, 0, 1, 90, 90},  // AR -90 equals AL 90
};

TEST(CourseDirection, FollowsTheAngleCodes) {
  for (const auto& c : kDirections) {
    const Direction d = course_direction(c.code, c.angle, c.last_azimuth);
    EXPECT_EQ(d.code, c.result_code) << c.code << " " << c.angle;
    EXPECT_NEAR(d.bearing, c.result_bearing, kPacked) << c.code << " " << c.angle;
    EXPECT_NEAR(d.azimuth, c.azimuth, kAngle) << c.code << " " << c.angle;
  }
}

TEST(AngleChecks, QuadrantBearingsAndSigns) {
  EXPECT_TRUE(bearing_over_90(2, 95));
  EXPECT_TRUE(bearing_over_90(3, 90.0001));
  EXPECT_FALSE(bearing_over_90(3, 90));
  EXPECT_FALSE(bearing_over_90(1, 95));  // an azimuth
  EXPECT_FALSE(bearing_over_90(7, 270));
  EXPECT_TRUE(bearing_negative(1, -5));
  EXPECT_TRUE(bearing_negative(4, -0.0001));
  EXPECT_FALSE(bearing_negative(1, 0));
  EXPECT_FALSE(bearing_negative(8, -5));  // a turn the other way
}

TEST(SignedDegrees, ReadsTheMagnitude) {
  EXPECT_NEAR(signed_degrees(10.3), 10.5, 1e-12);
  EXPECT_NEAR(signed_degrees(-10.3), -10.5, 1e-12);
  EXPECT_NEAR(signed_degrees(-0.0030), -30.0 / 3600, 1e-12);  // 30 seconds
}

TEST(CourseOffset, ComponentsOfACourse) {
  const Offset north = course_offset(0, 100);
  EXPECT_NEAR(north.dn, 100, 1e-9);
  EXPECT_NEAR(north.de, 0, 1e-9);
  const Offset sw = course_offset(225, 141.421356);
  EXPECT_NEAR(sw.dn, -100, 1e-5);
  EXPECT_NEAR(sw.de, -100, 1e-5);
}

TEST(AreaFigures, SquareFeetAndAcres) {
  EXPECT_NEAR(area_figures(-43560).square_feet, 43560, 1e-9);
  EXPECT_NEAR(area_figures(-43560).acres, 1.0, 1e-12);
  EXPECT_NEAR(area_figures(10000).acres, 0.229568, 1e-6);
  EXPECT_EQ(area_figures(0).acres, 0.0);
}

}  // namespace
}  // namespace qv::surv
