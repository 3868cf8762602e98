#include "topo/curve_solution.hpp"

#include <gtest/gtest.h>

namespace qv::topo {
namespace {

constexpr double kLength = 0.0005;
constexpr double kPacked = 0.00005;  // half the last place of ###.####

struct SolvedCase {
  const char* name;
  CurveParts known;
  CurveParts want;
};

// Delta 90, radius 100: arc = pi 100 / 2 = 157.0796, tangent = 100 tan 45 = 100,
// chord = 200 sin 45 = 141.4214, external = 100 (sqrt 2 - 1) = 41.4214.
const CurveParts kQuarter{90.0, 100.0, 157.079633, 100.0, 141.421356, 41.421356};

const SolvedCase kSolved[] = {
    {"delta and radius", {90, 100, 0, 0, 0, 0}, kQuarter},
    {"radius and arc", {0, 100, 157.079633, 0, 0, 0}, kQuarter},
    {"radius and tangent", {0, 100, 0, 100, 0, 0}, kQuarter},
    {"radius and chord", {0, 100, 0, 0, 141.421356, 0}, kQuarter},
    // T = sqrt(141.4214^2 - 100^2) = 100, then as for the tangent.
    {"radius and external", {0, 100, 0, 0, 0, 41.421356}, kQuarter},
    {"delta and arc", {90, 0, 157.079633, 0, 0, 0}, kQuarter},
    {"delta and tangent", {90, 0, 0, 100, 0, 0}, kQuarter},
    {"delta and chord", {90, 0, 0, 0, 141.421356, 0}, kQuarter},
    {"delta and external", {90, 0, 0, 0, 0, 41.421356}, kQuarter},
    {"external by its magnitude", {90, 0, 0, 0, 0, -41.421356}, kQuarter},
    // Delta 45 deg 30 min, radius 500: arc = 2 pi 500 x 45.5 / 360 = 397.0624,
    // tangent = 500 tan 22.75 = 209.6674, chord = 1000 sin 22.75 = 386.7110,
    // external = 500 (sec 22.75 - 1) = 42.1812.
    {"packed delta",
     {45.3, 500, 0, 0, 0, 0},
     {45.3, 500, 397.062405, 209.667401, 386.710962, 42.181168}},
    // The arc comes first of the elements: the tangent given after it is not read.
    {"arc before tangent", {0, 100, 157.079633, 5, 0, 0}, kQuarter},
    // Chord = 2R: a half circle.
    {"half circle", {0, 100, 0, 0, 200, 0}, {180, 100, 314.159265, 99999.999, 200, 99999.999}},
    {"half circle within 0.001",
     {0, 100, 0, 0, 199.9995, 0},
     {180, 100, 314.159265, 99999.999, 200, 99999.999}},
};

TEST(CurveSolution, CompletesTheCurve) {
  for (const auto& c : kSolved) {
    const CurveSolution s = solve_curve(c.known);
    ASSERT_EQ(s.fault, CurveSolutionFault::none) << c.name;
    EXPECT_NEAR(s.parts.delta, c.want.delta, kPacked) << c.name;
    EXPECT_NEAR(s.parts.radius, c.want.radius, kLength) << c.name;
    EXPECT_NEAR(s.parts.arc, c.want.arc, kLength) << c.name;
    EXPECT_NEAR(s.parts.tangent, c.want.tangent, kLength) << c.name;
    EXPECT_NEAR(s.parts.chord, c.want.chord, kLength) << c.name;
    EXPECT_NEAR(s.parts.external, c.want.external, kLength) << c.name;
  }
}

// M = R (1 - cos(delta / 2)), by hand: 100 (1 - cos 45) = 29.2893; a half circle's is its
// radius; 500 (1 - cos 22.75) = 38.8995; past a half circle, 100 (1 - cos 100) = 117.3648.
TEST(CurveSolution, MiddleOrdinate) {
  struct Case {
    const char* name;
    CurveParts known;
    double middle;
  };
  const Case cases[] = {
      {"quarter from delta and radius", {90, 100, 0, 0, 0, 0}, 29.289322},
      {"quarter from radius and chord", {0, 100, 0, 0, 141.421356, 0}, 29.289322},
      {"half circle", {0, 100, 0, 0, 200, 0}, 100.0},
      {"packed delta", {45.3, 500, 0, 0, 0, 0}, 38.899514},
      {"past a half circle", {200, 100, 0, 0, 0, 0}, 117.364818},
  };
  for (const auto& c : cases) {
    const CurveSolution s = solve_curve(c.known);
    ASSERT_EQ(s.fault, CurveSolutionFault::none) << c.name;
    EXPECT_NEAR(s.parts.middle_ordinate, c.middle, kLength) << c.name;
  }
}

TEST(CurveSolution, RefusedParts) {
  struct Case {
    const char* name;
    CurveParts known;
    CurveSolutionFault fault;
  };
  const Case cases[] = {
      {"nothing", {0, 0, 100, 0, 0, 0}, CurveSolutionFault::delta_or_radius_needed},
      {"radius alone", {0, 100, 0, 0, 0, 0}, CurveSolutionFault::two_knowns_needed},
      {"delta alone", {30, 0, 0, 0, 0, 0}, CurveSolutionFault::two_knowns_needed},
      // No circle of radius 100 holds a chord of 200.001: not a half circle of chord 200.
      {"chord above 2R", {0, 100, 0, 0, 200.001, 0}, CurveSolutionFault::chord_too_long},
      {"chord far above 2R", {0, 100, 0, 0, 500, 0}, CurveSolutionFault::chord_too_long},
      // A curve turns less than a full circle: delta below 360, the arc below 2 pi R (628.3185).
      {"delta 400", {400, 100, 0, 0, 0, 0}, CurveSolutionFault::delta_too_large},
      {"delta 360", {360, 100, 0, 0, 0, 0}, CurveSolutionFault::delta_too_large},
      {"delta -360", {-360, 100, 0, 0, 0, 0}, CurveSolutionFault::delta_too_large},
      {"delta 400 with an arc", {400, 0, 100, 0, 0, 0}, CurveSolutionFault::delta_too_large},
      {"packed 359 60", {359.60, 100, 0, 0, 0, 0}, CurveSolutionFault::delta_too_large},
      {"arc of the whole circle", {0, 100, 628.3186, 0, 0, 0}, CurveSolutionFault::arc_too_long},
      {"arc past the circle", {0, 100, 1000, 0, 0, 0}, CurveSolutionFault::arc_too_long},
      {"negative arc past the circle", {0, 100, -700, 0, 0, 0}, CurveSolutionFault::arc_too_long},
  };
  for (const auto& c : cases)
    EXPECT_EQ(solve_curve(c.known).fault, c.fault) << c.name;
  // Just inside: 359 59 59 and an arc a hair short of the circle are curves.
  EXPECT_EQ(solve_curve({359.5959, 100, 0, 0, 0, 0}).fault, CurveSolutionFault::none);
  EXPECT_EQ(solve_curve({0, 100, 628.318, 0, 0, 0}).fault, CurveSolutionFault::none);
}

}  // namespace
}  // namespace qv::topo
