#include "bal/course_math.hpp"

#include <gtest/gtest.h>

namespace qv::bal {
namespace {

constexpr double kCoord = 0.0005;     // feet
constexpr double kPacked = 0.000005;  // half a second, packed
constexpr double kAz = 0.00014;       // half a second, degrees

TEST(CourseStep, BearingsAndTurnedAngles) {
  struct Case {
    int code;
    double angle;  // packed
    double azimuth_before;
    int code_after;
    double bearing_after;  // packed
    double azimuth_after;
    double n, e;  // 100 ft from (1000, 2000); references worked by hand
  };
  const Case cases[] = {
      {1, 135.0, 0.0, 1, 135.0, 135.0, 929.289, 2070.711},  // code 1 over 90 is an azimuth
      {2, 45.3, 0.0, 2, 45.3, 134.5, 929.909, 2071.325},
      {3, 90.0, 0.0, 3, 90.0, 270.0, 1000.0, 1900.0},
      {7, 90.0, 0.0, 3, 90.0, 270.0, 1000.0, 1900.0},  // AR 90 from north
      {6, 90.0, 0.0, 1, 90.0, 90.0, 1000.0, 2100.0},   // AL 90 from north
      {9, 10.0, 355.0, 1, 5.0, 5.0, 1099.619, 2008.716},
      {8, 0.3, 0.0, 4, 0.3, 359.5, 1099.996, 1999.127},  // DL 30 minutes
      {7, 180.0, 90.0, 1, 90.0, 90.0, 1000.0, 2100.0},   // straight on
  };
  for (const Case& c : cases) {
    const CourseStep s = course_step(c.code, c.angle, 100.0, c.azimuth_before, 1000.0, 2000.0);
    EXPECT_EQ(s.code, c.code_after) << c.code << " " << c.angle;
    EXPECT_NEAR(s.bearing, c.bearing_after, kPacked) << c.code << " " << c.angle;
    EXPECT_NEAR(s.azimuth, c.azimuth_after, kAz) << c.code << " " << c.angle;
    EXPECT_NEAR(s.n, c.n, kCoord) << c.code << " " << c.angle;
    EXPECT_NEAR(s.e, c.e, kCoord) << c.code << " " << c.angle;
    EXPECT_EQ(s.turned, c.code >= 6) << c.code;
  }
}

TEST(CourseStep, AngleOnlyCourseStaysOnItsPoint) {
  const CourseStep s = course_step(9, 45.0, 0.0, 10.0, 1000.0, 2000.0);
  EXPECT_NEAR(s.azimuth, 55.0, kAz);
  EXPECT_EQ(s.n, 1000.0);
  EXPECT_EQ(s.e, 2000.0);
}

TEST(Closing, FieldAzimuthRecordAzimuthAndMisclosure) {
  // Closing field azimuth 359.5950 against a record azimuth of 0.0010: -20 seconds, not
  // 359.5940.
  const double field = closing_field_azimuth(1, 359.5950, 123.0);
  EXPECT_NEAR(field, 359.997222, kAz);
  const double record = record_azimuth(1, 0.0010);
  EXPECT_NEAR(angular_misclosure(field, record), -0.0020, kPacked);
  // The other way round wraps below -180.
  EXPECT_NEAR(angular_misclosure(record, field), 0.0020, kPacked);
  // AR 90 from an azimuth of 90 gives 0 (north); the record bearing S 0 W is 180.
  EXPECT_NEAR(closing_field_azimuth(7, 90.0, 90.0), 0.0, kAz);
  EXPECT_NEAR(record_azimuth(3, 0.0), 180.0, kAz);
  EXPECT_NEAR(angular_misclosure(0.0, 180.0), -180.0, kPacked);  // exactly 180 stays
  EXPECT_NEAR(record_azimuth(2, 45.3), 134.5, kAz);
  EXPECT_NEAR(angular_misclosure(10.5, 10.0), 0.3, kPacked);
}

TEST(Closing, Ratio) {
  EXPECT_EQ(closure_ratio(1000.0, 0.0), 9999999.0);
  EXPECT_EQ(closure_ratio(1000.0, -0.00001), 9999999.0);  // coincident points
  EXPECT_DOUBLE_EQ(closure_ratio(1000.0, 0.1), 10000.0);
}

}  // namespace
}  // namespace qv::bal
