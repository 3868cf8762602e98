#include "core/units.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/angles.hpp"

namespace qv::core {
namespace {

TEST(Units, AreaLineInEitherUnitKeepsItsColumns) {
  struct Case {
    Unit unit;
    double square;
    const char* line;
  };
  const Case cases[] = {
      {Unit::Feet, 43560.0, "AREA =    43560.0 S.F.,    1.000 ACRES"},
      {Unit::Feet, 10000.0, "AREA =    10000.0 S.F.,    0.230 ACRES"},
      {Unit::Metre, 10000.0, "AREA =    10000.0 SQ.M,    1.000 HECTARES"},
      {Unit::Metre, 235000.0, "AREA =   235000.0 SQ.M,   23.500 HECTARES"},
      {Unit::Metre, 4.0, "AREA =        4.0 SQ.M,    0.000 HECTARES"},
      // 5 m2 is half of the last place of the hectares: it rounds away from zero.
      {Unit::Metre, 5.0, "AREA =        5.0 SQ.M,    0.001 HECTARES"},
      {Unit::Metre, 0.0, "AREA =        0.0 SQ.M,    0.000 HECTARES"},
  };
  for (const Case& c : cases) {
    const std::string line = area_line(c.unit, c.square, large_area(c.unit, c.square));
    EXPECT_EQ(line, c.line) << c.square;
    // The figures stand where the feet line has them, whatever the labels.
    EXPECT_EQ(line.find(','), 22u) << line;
  }
}

TEST(Units, LargeAreaIsAcresOrHectares) {
  EXPECT_EQ(large_area(Unit::Feet, 43560.0), 1.0);
  EXPECT_EQ(large_area(Unit::Feet, 10000.0), 10000.0 / 43560.0);
  EXPECT_EQ(large_area(Unit::Metre, 25000.0), 2.5);
}

TEST(Units, NamesOfTheUnitsInPromptsAndLines) {
  EXPECT_EQ(square_unit_name(Unit::Feet), "s.f.");
  EXPECT_EQ(square_unit_name(Unit::Metre), "sq.m");
  EXPECT_EQ(length_unit_name(Unit::Feet), "feet");
  EXPECT_EQ(length_unit_name(Unit::Metre), "metres");
}

// Arc definition of the degree of curve for a 20 m arc: D = 20 x 180 / (pi R), i.e.
// R = 1145.916 / D, the metric counterpart of the 100 ft rule R = 5729.578 / D. The radii
// 1145.916 and 572.958 are the tabulated ones of a 1 and a 2 degree curve; 400 m is worked by
// hand: 20 / 400 rad = 2.864789 deg = 2 deg 51 min 53.2 sec.
TEST(Units, DegreeOfCurveForATwentyMetreArc) {
  struct Case {
    double radius;
    double degrees;
    double packed;
  };
  const Case cases[] = {
      {1145.916, 1.0, 1.0},
      {572.958, 2.0, 2.0},
      {400.0, 2.864789, 2.5153},
      {-400.0, 2.864789, 2.5153},  // the radius of a curve to the left
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(has_degree_of_curve(c.radius)) << c.radius;
    EXPECT_NEAR(degree_of_curve(c.radius), c.degrees, 1e-6) << c.radius;
    EXPECT_NEAR(degrees_to_dms(degree_of_curve(c.radius)), c.packed, 0.00005) << c.radius;
  }
}

TEST(Units, OnlyACircleLongerThanTwentyMetresHasADegree) {
  // 2 pi R = 20 at R = 3.1831.
  EXPECT_TRUE(has_degree_of_curve(3.2));
  EXPECT_NEAR(degree_of_curve(3.2), 358.0986, 1e-4);
  EXPECT_FALSE(has_degree_of_curve(3.18));
  EXPECT_FALSE(has_degree_of_curve(0.0));
  EXPECT_FALSE(has_degree_of_curve(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(has_degree_of_curve(std::nan("")));
}

}  // namespace
}  // namespace qv::core
