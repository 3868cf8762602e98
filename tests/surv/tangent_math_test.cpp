#include "surv/tangent_math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::surv {
namespace {

constexpr double kCoord = 0.0005;
constexpr double kAngle = 0.5 / 3600.0;

TEST(TangentFromPoint, Table) {
  struct Case {
    const char* what;
    Position far;  // the radius point is the origin
    double radius;
    bool right;
    double azimuth, tangent, angle;
    Position point;
  };
  const Case cases[] = {
      // R 60, far point 100 due north: a 3-4-5 triangle, t = 80, theta = 53 07 48.
      {"right", {100, 0}, 60, true, 306.869898, 80, 53.130102, {36, -48}},
      {"left", {100, 0}, 60, false, 53.130102, 80, 53.130102, {36, 48}},
      // Far point at azimuth 330: turned left past north, brought back within a turn.
      {"left past north",
       {86.6025404, -50},
       60,
       false,
       23.130102,
       80,
       53.130102,
       {55.176915, 23.569219}},
      // Far point at azimuth 30: turned right past north the other way.
      {"right past north",
       {86.6025404, 50},
       60,
       true,
       336.869898,
       80,
       53.130102,
       {55.176915, -23.569219}},
  };
  for (const Case& c : cases) {
    const auto t = tangent_from_point({0, 0}, c.far, c.radius, c.right);
    ASSERT_TRUE(t.has_value()) << c.what;
    EXPECT_NEAR(t->azimuth, c.azimuth, kAngle) << c.what;
    EXPECT_NEAR(t->tangent, c.tangent, kCoord) << c.what;
    EXPECT_NEAR(t->angle, c.angle, kAngle) << c.what;
    EXPECT_NEAR(t->point.n, c.point.n, kCoord) << c.what;
    EXPECT_NEAR(t->point.e, c.point.e, kCoord) << c.what;
  }
}

TEST(TangentFromPoint, NoTangentOnOrInsideTheCircleOrWithoutARadius) {
  EXPECT_FALSE(tangent_from_point({0, 0}, {60, 0}, 60, true));    // on the circle
  EXPECT_FALSE(tangent_from_point({0, 0}, {30, 0}, 60, false));   // inside
  EXPECT_FALSE(tangent_from_point({0, 0}, {100, 0}, 0, true));    // no radius
  EXPECT_FALSE(tangent_from_point({0, 0}, {100, 0}, -60, true));  // no circle
  EXPECT_TRUE(tangent_possible({0, 0}, {60.001, 0}, 60));
  EXPECT_FALSE(tangent_possible({0, 0}, {60, 0}, 60));
}

TEST(InscribedDelta, TangentDirectionsAndTheStraightBack) {
  struct Case {
    double back, fore, delta;
    bool coincide;
  };
  const Case cases[] = {
      {180, 90, 90, false},   // back due south, fore due east
      {350, 10, 160, false},  // the tangents on both sides of north
      {10, 350, 160, false},
      {0, 180, 0, false},                     // a straight line through the P.I.: no curve needed
      {45, 45, 180, true},                    // both tangents the same way
      {100, 100.0000001, 179.9999999, true},  // within the D.MMSS guard
      {100, 100.001, 179.999, false},
  };
  for (const Case& c : cases) {
    const double delta = inscribed_delta(c.back, c.fore);
    EXPECT_NEAR(delta, c.delta, 1e-9) << c.back << " " << c.fore;
    EXPECT_EQ(tangents_coincide(delta), c.coincide) << c.back << " " << c.fore;
  }
  // Every delta accepted gives a positive, finite tangent length through the suite's pi.
  const double near = 180.0 - 0.0000011;
  EXPECT_FALSE(tangents_coincide(near));
  const core::CurveElements el = core::curve_elements(near, 100.0);
  EXPECT_GT(el.tangent, 0.0);
  EXPECT_TRUE(std::isfinite(el.tangent));
}

}  // namespace
}  // namespace qv::surv
