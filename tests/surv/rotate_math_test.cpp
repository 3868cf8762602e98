#include "surv/rotate_math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::surv {
namespace {

constexpr double kCoord = 0.0005;
constexpr double kAngle = 0.5 / 3600.0;

TEST(RotationFor, Table) {
  struct Case {
    const char* what;
    int code;
    double angle;      // packed
    double reference;  // azimuth of the reference line
    double degrees, shown;
  };
  const Case cases[] = {
      {"AR 90", 7, 90, 123.4, 90, 90},
      {"AL 90", 6, 90, 123.4, -90, -90},
      {"AR 45 30", 7, 45.30, 0, 45.5, 45.30},
      // A sign typed before the angle is kept apart from the D.MMSS reading.
      {"AR -10 30", 7, -10.30, 0, -10.5, -10.30},
      {"AL -10 30", 6, -10.30, 0, 10.5, 10.30},
      // The reference line's own bearing: no rotation.
      {"own bearing", 1, 45, 45, 0, 0},
      {"SE 45 from NE 45", 2, 45, 45, 90, 90},
      {"NE 45 from SE 45", 1, 45, 135, -90, -90},
      // Past north: the difference is not reduced, as typed.
      {"NE 10 from NW 10", 1, 10, 350, -340, -340},
      {"NW 10 30 from NE 10", 4, 10.30, 10, 339.5, 339.30},
  };
  for (const Case& c : cases) {
    const Rotation r = rotation_for(c.code, c.angle, c.reference);
    EXPECT_NEAR(r.degrees, c.degrees, kAngle) << c.what;
    EXPECT_NEAR(r.shown, c.shown, 0.00005) << c.what;
  }
}

TEST(Transform, Table) {
  struct Case {
    const char* what;
    Position target;
    double rotation, scale;
    Position p;  // the axis is (1000, 1000)
    Position moved;
    double azimuth, distance;  // rotated, scaled
  };
  const Case cases[] = {
      {"unchanged", {1000, 1000}, 0, 1, {1100, 1050}, {1100, 1050}, 26.565051, 111.803399},
      // Due north of the axis turns due east of the target.
      {"AR 90", {2000, 3000}, 90, 1, {1100, 1000}, {2000, 3100}, 90, 100},
      {"AL 90", {2000, 3000}, -90, 1, {1100, 1000}, {2000, 2900}, 270, 100},
      {"scale 2", {1000, 1000}, 0, 2, {1100, 1000}, {1200, 1000}, 0, 200},
      // Azimuth 315 turned by 90 is kept as 45.
      {"past north", {1000, 1000}, 90, 1, {1100, 900}, {1100, 1100}, 45, 141.421356},
      {"the axis itself", {5000, 5000}, 33, 1.5, {1000, 1000}, {5000, 5000}, 33, 0},
  };
  for (const Case& c : cases) {
    const Transform t{{1000, 1000}, c.target, c.rotation, c.scale};
    const Moved m = transform(t, c.p);
    EXPECT_NEAR(m.point.n, c.moved.n, kCoord) << c.what;
    EXPECT_NEAR(m.point.e, c.moved.e, kCoord) << c.what;
    EXPECT_NEAR(m.course.azimuth, c.azimuth, kAngle) << c.what;
    EXPECT_NEAR(m.course.distance, c.distance, kCoord) << c.what;
  }
}

TEST(Transform, KeepsTheFigureUpToScale) {
  // A lot corner pair 150 apart: after any rotation the pair is 150 x S apart.
  const Position p{1234.5, 2345.6}, q{1300.0, 2480.3};
  const double before = std::hypot(q.n - p.n, q.e - p.e);
  for (const double rotation : {0.0, 17.25, -123.5, 270.0}) {
    const Transform t{{1200, 2300}, {5000, 7000}, rotation, 1.25};
    const Position a = transform(t, p).point, b = transform(t, q).point;
    EXPECT_NEAR(std::hypot(b.n - a.n, b.e - a.e), before * 1.25, kCoord) << rotation;
  }
}

TEST(Transform, CodeAndBearingAreTheUnrotatedInverse) {
  const Moved m = transform({{1000, 1000}, {1000, 1000}, 90, 1}, {1100, 1000});
  EXPECT_EQ(m.course.code, 1);
  EXPECT_DOUBLE_EQ(m.course.bearing, 0.0);
}

}  // namespace
}  // namespace qv::surv
