#include "core/angles.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/numfmt.hpp"

namespace qv::core {
namespace {

// Tolerances per quantity: half a second of arc, in decimal degrees and in packed D.MMSS.
constexpr double kHalfSecond = 0.5 / 3600.0;
constexpr double kHalfSecondPacked = 0.00005;
constexpr double kDistance = 0.0005;

struct DmsCase {
  double packed;
  double degrees;  // worked by hand: D + M/60 + S/3600
};

const DmsCase kDmsCases[] = {
    {45.3015, 45.0 + 30.0 / 60 + 15.0 / 3600},
    {12.0530, 12.0 + 5.0 / 60 + 30.0 / 3600},
    {0.0059, 59.0 / 3600},
    {59.5959, 59.0 + 59.0 / 60 + 59.0 / 3600},
    {359.5959, 359.0 + 59.0 / 60 + 59.0 / 3600},
    {0.0, 0.0},
    {90.0, 90.0},
    {0.3000, 0.5},
    {10.00305, 10.0 + 30.5 / 3600},  // seconds keep their fraction
};

TEST(DmsToDegrees, ReadsPackedAngles) {
  for (const auto& c : kDmsCases) {
    EXPECT_NEAR(dms_to_degrees(c.packed), c.degrees, 1e-9) << c.packed;
  }
}

TEST(DmsToDegrees, MinutesAndSecondsHaveNoRangeLimit) {
  EXPECT_NEAR(dms_to_degrees(45.75), 46.25, kHalfSecond);     // 75 minutes
  EXPECT_NEAR(dms_to_degrees(10.0090), 10.025, kHalfSecond);  // 90 seconds
  EXPECT_NEAR(dms_to_degrees(1.9999), 1 + 99.0 / 60 + 99.0 / 3600, kHalfSecond);
}

TEST(DegreesToDms, PacksDecimalAngles) {
  for (const auto& c : kDmsCases) {
    EXPECT_NEAR(degrees_to_dms(c.degrees), c.packed, kHalfSecondPacked / 100) << c.packed;
  }
}

TEST(DegreesToDms, RoundTripsEveryMinuteAndSecondBoundary) {
  for (double d : {0.0, 1.0, 45.0, 89.0, 180.0, 359.0}) {
    for (double m : {0.0, 1.0, 30.0, 59.0}) {
      for (double s : {0.0, 1.0, 15.0, 59.0, 59.4}) {
        const double packed = d + m / 100 + s / 10000;
        const double degrees = d + m / 60 + s / 3600;
        EXPECT_NEAR(dms_to_degrees(packed), degrees, kHalfSecond / 100) << packed;
        EXPECT_NEAR(degrees_to_dms(degrees), packed, kHalfSecondPacked / 100) << packed;
      }
    }
  }
}

TEST(DegreesToDms, PrintsBackAsTyped) {
  // Printed angles use four decimals, so the round trip must survive the template.
  const Template angle("###.####");
  for (double packed : {45.3015, 12.0530, 0.0059, 59.5959, 359.5959, 0.0001}) {
    EXPECT_EQ(angle.format(degrees_to_dms(dms_to_degrees(packed))), angle.format(packed));
  }
}

TEST(ShownDms, RoundsToTheSecondAndCarries) {
  // Angles from their parts, rounded to the whole second by hand; the printed form is what the
  // screen shows through the angle template.
  const Template angle("####.####");
  struct Case {
    double degrees, minutes, seconds;
    const char* shown;
  };
  const Case cases[] = {
      {12, 29, 59.8, "  12.3000"},    // the inverse N 5000 E 5000 to N 5244.074 E 5054.110
      {90, 0, 59.7, "  90.0100"},     //
      {59, 59, 59.6, "  60.0000"},    // seconds into minutes into degrees
      {359, 59, 59.7, " 360.0000"},   // a full turn shows as 360, as the program shows it
      {45, 30, 15.4, "  45.3015"},    //
      {45, 30, 15.6, "  45.3016"},    //
      {45, 30, 59.4, "  45.3059"},    //
      {0, 0, 0.4, "   0.0000"},       // and a negative one shows no sign
      {0, 0, 59.6, "   0.0100"},      //
      {12, 59, 59.997, "  13.0000"},  // the minutes' guard of the packing makes 60 minutes
      {179, 59, 59.99, " 180.0000"},  //
  };
  for (const auto& c : cases) {
    const double degrees = c.degrees + c.minutes / 60 + c.seconds / 3600;
    EXPECT_EQ(angle.format(shown_dms(degrees_to_dms(degrees))), c.shown)
        << c.degrees << " " << c.minutes << " " << c.seconds;
    std::string negative = c.shown;  // the sign in the blank before the first digit
    if (negative != "   0.0000") negative[negative.find_first_not_of(' ') - 1] = '-';
    EXPECT_EQ(angle.format(shown_dms(-degrees_to_dms(degrees))), negative)
        << "negative " << c.degrees << " " << c.minutes << " " << c.seconds;
  }
}

TEST(ShownDms, LeavesWholeSecondsAndTypedPartsAsTheyAre) {
  for (double packed : {0.0, 0.0001, 45.3015, 59.5959, 89.5958, 359.5959, 360.0, 1.9999, 45.75}) {
    EXPECT_NEAR(shown_dms(packed), packed, 1e-9) << packed;
  }
  EXPECT_TRUE(std::isnan(shown_dms(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(shown_dms(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

TEST(SignedDegreesToDms, PacksTheSizeAndPutsTheSignBack) {
  struct Case {
    double degrees;
    double packed;
  };
  const Case cases[] = {
      {-(90.0 + 5.0 / 3600), -90.0005},  // a right angle turned 5 seconds past, leftward
      {-(89.0 + 59.0 / 60 + 58.0 / 3600), -89.5958},
      {-(0.0 + 30.0 / 60 + 15.0 / 3600), -0.3015},  // under one degree: no degree to borrow
      {-(1.0 / 3600), -0.0001},
      {-180.0, -180.0},
      {12.0 + 29.0 / 60 + 30.0 / 3600, 12.2930},  // a positive angle as degrees_to_dms packs it
      {359.0 + 59.0 / 60 + 59.0 / 3600, 359.5959},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(signed_degrees_to_dms(c.degrees), c.packed, kHalfSecondPacked / 100) << c.packed;
    EXPECT_NEAR(signed_degrees_to_dms(-c.degrees), -c.packed, kHalfSecondPacked / 100) << c.packed;
  }
  // Nothing to pack keeps no sign, so that a report never shows -0.0000.
  for (double zero : {0.0, -0.0}) {
    EXPECT_EQ(signed_degrees_to_dms(zero), 0.0);
    EXPECT_FALSE(std::signbit(signed_degrees_to_dms(zero)));
  }
}

TEST(BearingToAzimuth, EachQuadrant) {
  struct Case {
    int code;
    double bearing;
    double azimuth;
  };
  const Case cases[] = {
      {1, 45.0, 45.0},  {1, 135.0, 135.0},  // code 1 above 90 is an azimuth
      {2, 30.0, 150.0}, {3, 30.0, 210.0},  {4, 30.0, 330.0}, {3, 90.0, 270.0}, {2, 0.0, 180.0},
      {4, 0.0, 360.0},  {0, 30.0, 30.0},   {5, 30.0, 30.0},  {-1, 30.0, 30.0},  // other codes read
                                                                                // as 1
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(bearing_to_azimuth(c.code, c.bearing), c.azimuth, kHalfSecond)
        << c.code << " " << c.bearing;
  }
}

TEST(AzimuthToBearing, QuadrantBoundariesGoToTheLowerQuadrant) {
  struct Case {
    double azimuth;
    int code;
    double bearing;
  };
  const Case cases[] = {
      {0.0, 1, 0.0},   {45.0, 1, 45.0},  {90.0, 1, 90.0},  {90.5, 2, 89.5},  {135.0, 2, 45.0},
      {180.0, 2, 0.0}, {200.0, 3, 20.0}, {270.0, 3, 90.0}, {300.0, 4, 60.0}, {360.0, 4, 0.0},
  };
  for (const auto& c : cases) {
    const Bearing b = azimuth_to_bearing(c.azimuth);
    EXPECT_EQ(b.code, c.code) << c.azimuth;
    EXPECT_NEAR(b.degrees, c.bearing, kHalfSecond) << c.azimuth;
    EXPECT_NEAR(bearing_to_azimuth(b.code, b.degrees), c.azimuth, kHalfSecond) << c.azimuth;
  }
}

TEST(Turn, AnglesAndDeflections) {
  struct Case {
    int code;
    double angle;
    double last;
    double azimuth;
  };
  const Case cases[] = {
      {7, 90.0, 0.0, 270.0},                           // AR 90 from north
      {6, 90.0, 0.0, 90.0},                            // AL 90 from north
      {9, 10.0, 355.0, 5.0},                           // DR across north
      {8, 10.0, 5.0, 355.0},                           // DL across north
      {8, 10.0, 10.0, 0.0},                            // lands on north from the right
      {9, 10.0, 350.0, 360.0},                         // exactly 360 stays 360
      {7, 180.0, 45.0, 45.0},                          // AR 180 goes straight on
      {6, 0.0, 45.0, 225.0},                           // AL 0 goes back along the back-sight
      {9, 720.0, 10.0, 10.0},                          // several turns
      {8, 370.0, 0.0, 350.0},  {1, 20.0, 45.0, 45.0},  // not a turning code: direction unchanged
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(turn(c.code, c.angle, c.last), c.azimuth, kHalfSecond)
        << c.code << " " << c.angle << " " << c.last;
  }
}

TEST(Turn, AngleRightFromNorthGivesSouthWestNinety) {
  const Bearing b = azimuth_to_bearing(turn(7, 90.0, 0.0));
  EXPECT_EQ(b.code, 3);
  EXPECT_NEAR(b.degrees, 90.0, kHalfSecond);
  const Bearing l = azimuth_to_bearing(turn(6, 90.0, 0.0));
  EXPECT_EQ(l.code, 1);
  EXPECT_NEAR(l.degrees, 90.0, kHalfSecond);
}

TEST(Turn, HugeOrNonFiniteAnglesReturnPromptly) {
  const double z = turn(9, 1e15, 0.0);
  EXPECT_GE(z, 0.0);
  EXPECT_LE(z, 360.0);
  EXPECT_NEAR(turn(9, 360.0 * 1000 + 10.0, 0.0), 10.0, kHalfSecond);
  EXPECT_TRUE(std::isnan(turn(9, std::numeric_limits<double>::infinity(), 0.0)));
  EXPECT_TRUE(std::isnan(turn(8, std::numeric_limits<double>::quiet_NaN(), 0.0)));
}

struct InverseCase {
  double dn, de;
  int code;
  double bearing_packed;
  double azimuth;
  double distance;
};

// Oblique references: atan(4/3) = 53.1301024 deg = 53 07 48.37; atan(3/4) = 36.8698976 deg =
// 36 52 11.63 (3-4-5 triangle).
const InverseCase kInverseCases[] = {
    {0.0, 0.0, 1, 0.0, 0.0, 0.0},                // coincident points
    {-0.00005, 0.00002, 1, 0.0, 0.0, -0.00005},  // near-coincident: the distance is dn itself
    {0.00005, -10.0, 3, 90.0, 270.0, 10.0},
    {0.00005, 10.0, 1, 90.0, 90.0, 10.0},
    {100.0, 0.00005, 1, 0.0, 0.0, 100.0},
    {-100.0, 0.0, 2, 0.0, 180.0, 100.0},
    {100.0, 100.0, 1, 45.0, 45.0, 141.4214},
    {-100.0, 100.0, 2, 45.0, 135.0, 141.4214},
    {-100.0, -100.0, 3, 45.0, 225.0, 141.4214},
    {100.0, -100.0, 4, 45.0, 315.0, 141.4214},
    {3.0, 4.0, 1, 53.074837, 53.1301024, 5.0},
    {-4.0, -3.0, 3, 36.521163, 216.8698976, 5.0},
    {4.0, -3.0, 4, 36.521163, 323.1301024, 5.0},
    {-3.0, 4.0, 2, 53.074837, 126.8698976, 5.0},
};

TEST(Inverse, CardinalAndObliqueCourses) {
  for (const auto& c : kInverseCases) {
    const Course r = inverse(c.dn, c.de);
    EXPECT_EQ(r.code, c.code) << c.dn << " " << c.de;
    EXPECT_NEAR(r.bearing, c.bearing_packed, kHalfSecondPacked) << c.dn << " " << c.de;
    EXPECT_NEAR(r.azimuth, c.azimuth, kHalfSecond) << c.dn << " " << c.de;
    EXPECT_NEAR(r.distance, c.distance, kDistance) << c.dn << " " << c.de;
  }
}

TEST(Inverse, ComponentOnTheToleranceStillGetsItsQuadrant) {
  // Exactly 0.0001 is neither below nor above the cardinal tolerance.
  struct Case {
    double dn, de, azimuth;
  };
  const Case cases[] = {
      {0.0, 0.0001, 90.0},   {0.0, -0.0001, 270.0},  {0.0001, 0.0, 0.0},
      {-0.0001, 0.0, 180.0}, {0.0001, 0.0001, 45.0},
  };
  for (const auto& c : cases) {
    const Course r = inverse(c.dn, c.de);
    EXPECT_NEAR(r.azimuth, c.azimuth, kHalfSecond) << c.dn << " " << c.de;
    EXPECT_NEAR(r.distance, std::hypot(c.dn, c.de), 1e-9) << c.dn << " " << c.de;
    EXPECT_NEAR(bearing_to_azimuth(r.code, dms_to_degrees(r.bearing)), c.azimuth, kHalfSecond)
        << c.dn << " " << c.de;
  }
}

TEST(Inverse, CourseFromAzimuthReturnsToTheSamePoint) {
  // Driving a course along the inverse's azimuth and distance lands on the far point.
  for (const auto& c : kInverseCases) {
    if (c.distance <= 0.001) continue;
    const Course r = inverse(c.dn, c.de);
    const double z = to_radians(r.azimuth);
    EXPECT_NEAR(std::cos(z) * r.distance, c.dn, kDistance) << c.dn << " " << c.de;
    EXPECT_NEAR(std::sin(z) * r.distance, c.de, kDistance) << c.dn << " " << c.de;
  }
}

TEST(HorizontalDistance, ReducesBySineOfZenith) {
  struct Case {
    double slope, zenith_packed, distance;
  };
  const Case cases[] = {
      {100.0, 90.0, 100.0},       {100.0, 45.0, 70.7107},
      {100.0, 60.3000, 87.0356},                               // sin(60.5 deg)
      {100.0, 135.0, 70.7107},    {100.0, 270.0, 100.0},       // sign of the sine dropped
      {-100.0, 90.0, 100.0},      {250.0, 88.4530, 249.9413},  // sin(88.758333 deg)
      {100.0, -45.3015, 71.3301},  // a typed sign is ignored: sin(45.504167 deg)
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(horizontal_distance(c.slope, c.zenith_packed), c.distance, kDistance)
        << c.slope << " " << c.zenith_packed;
  }
}

TEST(HorizontalDistance, ZeroZenithLeavesSlopeDistanceUnchanged) {
  for (double s : {0.0, 1.0, 123.456, 98765.4321}) {
    EXPECT_DOUBLE_EQ(horizontal_distance(s, 0.0), s);
  }
}

TEST(WayBack, BackAzimuth) {
  EXPECT_EQ(back_azimuth(0), 180);
  EXPECT_EQ(back_azimuth(180), 360);  // not above 360: stays
  EXPECT_EQ(back_azimuth(270), 90);
  EXPECT_EQ(back_azimuth(360), 180);
}

TEST(WayBack, ReverseQuadrant) {
  struct Case {
    int code;
    int back;
  };
  // Codes outside 1-4 are moved on by two all the same; a caller tests the code first.
  const Case cases[] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}, {0, 2}, {5, 3}, {7, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(reverse_quadrant(c.code), c.back) << c.code;
}

}  // namespace
}  // namespace qv::core
