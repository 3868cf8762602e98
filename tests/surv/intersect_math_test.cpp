#include "surv/intersect_math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::surv {
namespace {

// Coordinates to half a thousandth, angles to half a second.
constexpr double kCoord = 0.0005;
constexpr double kAngle = 0.5 / 3600.0;

using Fault = BearingCut::Fault;

TEST(IntersectBearings, Table) {
  struct Case {
    const char* what;
    Position a, b;
    double az1, az2;
    Fault fault;
    Position x;  // when no fault
    double ax, xb;
  };
  const double r2 = 100.0 * std::sqrt(2.0);
  const Case cases[] = {
      // A square's corner: NE 45 from A, SE 45 from X to B (by hand).
      {"corner", {1000, 1000}, {1000, 1200}, 45, 135, Fault::None, {1100, 1100}, r2, r2},
      // A 3-4-5 triangle: A-X due north 300, X-B due east 400.
      {"3-4-5", {1000, 1000}, {1300, 1400}, 0, 90, Fault::None, {1300, 1000}, 300, 400},
      // A typed azimuth above 360 is the same direction.
      {"azimuth 405", {1000, 1000}, {1000, 1200}, 405, 135, Fault::None, {1100, 1100}, r2, r2},
      // Bearings 180 degrees apart: sin x is exactly 0.
      {"opposite", {1000, 1000}, {1000, 1200}, 0, 180, Fault::Parallel, {}, 0, 0},
      {"opposite 2", {1000, 1000}, {1000, 1200}, 270, 90, Fault::Parallel, {}, 0, 0},
      // Equal bearings: sin 180 is not exactly 0 with the suite's pi; the rays do not meet.
      {"equal", {1000, 1000}, {1000, 1200}, 0, 0, Fault::NoIntersection, {}, 0, 0},
      // The lines meet at (1100, 1100), behind A on its bearing SW 45.
      {"behind A", {1000, 1000}, {1000, 1200}, 225, 135, Fault::NoIntersection, {}, 0, 0},
      // The lines meet at (1100, 1100), but B lies behind X on NW 45.
      {"behind B", {1000, 1000}, {1000, 1200}, 45, 315, Fault::NoIntersection, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const BearingCut cut = intersect_bearings(c.a, c.b, c.az1, c.az2);
    EXPECT_EQ(cut.fault, c.fault) << c.what;
    if (c.fault != Fault::None) continue;
    EXPECT_NEAR(cut.x.n, c.x.n, kCoord) << c.what;
    EXPECT_NEAR(cut.x.e, c.x.e, kCoord) << c.what;
    EXPECT_NEAR(cut.ax, c.ax, kCoord) << c.what;
    EXPECT_NEAR(cut.xb, c.xb, kCoord) << c.what;
  }
}

TEST(IntersectBearings, ReflectedMeetingIsRefusedThoughItsDistancePasses) {
  // Due east from A, NW 85 27 07 from X to B: the lines meet 20 west of A, behind it. The
  // law-of-sines X-B (922.656) and the distance from B to the point 20 east of A (922.662)
  // differ by less than 0.01, so the distance test alone would store that point.
  const double az2 = core::bearing_to_azimuth(4, core::dms_to_degrees(85.2707));
  const BearingCut cut = intersect_bearings({5600, 5000}, {5670, 4100}, 90.0, az2);
  EXPECT_NEAR(cut.xb, 922.656, 0.001);
  EXPECT_EQ(cut.fault, Fault::NoIntersection);
}

TEST(IntersectBearingDistance, Table) {
  struct Case {
    const char* what;
    Position a, b;
    double az1, r;
    bool ok;
    double dist1, dist2;
  };
  const Case cases[] = {
      // The ray runs through B: the circle is cut 50 before and 50 after it.
      {"through B", {1000, 1000}, {1000, 1200}, 90, 50, true, 150, 250},
      // 3-4-5: B 400 east of the ray's line, 300 north along it; r = 500 cuts at 0 and 600.
      {"3-4-5", {1000, 1000}, {1300, 1400}, 0, 500, true, 0, 600},
      // B behind A: the near cut is behind A.
      {"behind", {1000, 1000}, {1000, 900}, 90, 50, true, -150, -50},
      // The ray's line passes 400 from B.
      {"too short", {1000, 1000}, {1300, 1400}, 0, 399.99, false, 0, 0},
      {"negative", {1000, 1000}, {1000, 1200}, 90, -50, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto cut = intersect_bearing_distance(c.a, c.b, c.az1, c.r);
    ASSERT_EQ(cut.has_value(), c.ok) << c.what;
    if (!c.ok) continue;
    EXPECT_NEAR(cut->dist1, c.dist1, kCoord) << c.what;
    EXPECT_NEAR(cut->dist2, c.dist2, kCoord) << c.what;
  }
}

TEST(IntersectBearingDistance, DistanceEqualToTheOffsetGivesTwoEqualDistances) {
  // B 400 east of the ray's line and 300 along it; the sine leaves h at 400.00000000000006.
  const auto cut = intersect_bearing_distance({1000, 1000}, {1300, 1400}, 0, 400);
  ASSERT_TRUE(cut.has_value());
  EXPECT_NEAR(cut->dist1, 300.0, kCoord);
  EXPECT_DOUBLE_EQ(cut->dist1, cut->dist2);
  // B square to the ray at A: both cuts at A.
  const auto at_a = intersect_bearing_distance({1000, 1000}, {1000, 1400}, 0, 400);
  ASSERT_TRUE(at_a.has_value());
  EXPECT_NEAR(at_a->dist1, 0.0, kCoord);
  EXPECT_DOUBLE_EQ(at_a->dist1, at_a->dist2);
  // A hair shorter is refused.
  EXPECT_FALSE(intersect_bearing_distance({1000, 1000}, {1300, 1400}, 0, 399.9999));
}

TEST(IntersectDistances, Table) {
  struct Case {
    const char* what;
    Position b;  // A is (1000, 1000)
    double r1, r2;
    bool ok;
    double angle_a;  // degrees
    Position right, left;
  };
  const double a345 = std::atan2(4.0, 3.0) * 180.0 / std::acos(-1.0);  // 53.1301
  const Case cases[] = {
      // AB = 5 due east, AX = 3, XB = 4: right angle at X.
      {"3-4-5", {1000, 1005}, 3, 4, true, a345, {1002.4, 1001.8}, {997.6, 1001.8}},
      // r1 + r2 = AB: X on the line A-B.
      {"on the line", {1000, 1005}, 2, 3, true, 0, {1000, 1002}, {1000, 1002}},
      // r1 + AB = r2: X on the line behind A.
      {"behind A", {1000, 1005}, 2, 7, true, 180, {1000, 998}, {1000, 998}},
      // r1 = 0 and r2 = AB: the half-angle formula is 0/0; X is A.
      {"at A", {1000, 1005}, 0, 5, true, 0, {1000, 1000}, {1000, 1000}},
      {"too short", {1000, 1005}, 2, 2.99, false, 0, {}, {}},
      {"r1 too long", {1000, 1005}, 9, 3, false, 0, {}, {}},
      {"r2 too long", {1000, 1005}, 1, 7, false, 0, {}, {}},
  };
  for (const Case& c : cases) {
    const auto cut = intersect_distances({1000, 1000}, c.b, c.r1, c.r2);
    ASSERT_EQ(cut.has_value(), c.ok) << c.what;
    if (!c.ok) continue;
    EXPECT_NEAR(cut->az_ab, 90.0, kAngle) << c.what;
    EXPECT_NEAR(cut->angle_a, c.angle_a, kAngle) << c.what;
    const Position right = along({1000, 1000}, distance_cut_azimuth(*cut, true), c.r1);
    const Position left = along({1000, 1000}, distance_cut_azimuth(*cut, false), c.r1);
    EXPECT_NEAR(right.n, c.right.n, kCoord) << c.what;
    EXPECT_NEAR(right.e, c.right.e, kCoord) << c.what;
    EXPECT_NEAR(left.n, c.left.n, kCoord) << c.what;
    EXPECT_NEAR(left.e, c.left.e, kCoord) << c.what;
  }
}

TEST(IntersectDistances, AzimuthStaysWithinATurn) {
  EXPECT_NEAR(distance_cut_azimuth({10.0, 30.0}, true), 340.0, kAngle);
  EXPECT_NEAR(distance_cut_azimuth({350.0, 30.0}, false), 20.0, kAngle);
  EXPECT_NEAR(distance_cut_azimuth({350.0, 10.0}, false), 360.0, kAngle);  // 360 stays
}

}  // namespace
}  // namespace qv::surv
