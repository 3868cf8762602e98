#include "topo/reduction.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace qv::topo {
namespace {

// Distances and coordinates to 0.0005; single-precision differences to 0.0005 as well.
constexpr double kLength = 0.0005;
constexpr double kAngle = 0.5 / 3600.0;

struct StadiaCase {
  const char* name;
  double angle;  // packed, as typed
  bool zenith;
  double interval;
  double horizontal, vertical;
};

const StadiaCase kStadia[] = {
    // Published reduction: Casio fx-50F formulas 22 and 23 (stadia, K = 100, C = 0), intercept
    // 0.865 m at +4 deg: S = 86.5; H = 86.5 cos^2 4 = 86.5 x 0.995134 = 86.0791 (printed
    // 86.07909397); V = 86.5 sin 8 / 2 = 86.5 x 0.139173 / 2 = 6.0192 (printed 6.019236616).
    {"published vertical angle", 4.0, false, 86.5, 86.079094, 6.019237},
    {"published as zenith face left", 86.0, true, 86.5, 86.079094, 6.019237},
    {"published as zenith face right", 274.0, true, 86.5, 86.079094, 6.019237},
    // A level sight: H = S, no difference.
    {"level", 0.0, false, 250.0, 250.0, 0.0},
    {"zenith 0 is level", 0.0, true, 250.0, 250.0, 0.0},
    // 2 deg: cos^2 = 0.998782 -> 249.6955; sin 4 / 2 = 0.0348782 -> 8.7196.
    {"two degrees up", 2.0, false, 250.0, 249.695506, 8.719559},
    {"two degrees down", -2.0, false, 250.0, 249.695506, -8.719559},
    {"zenith 88 face left", 88.0, true, 250.0, 249.695506, 8.719559},
    {"zenith 272 face right", 272.0, true, 250.0, 249.695506, 8.719559},
    {"zenith 92 looks down", 92.0, true, 250.0, 249.695506, -8.719559},
    {"zenith 268 looks down", 268.0, true, 250.0, 249.695506, -8.719559},
    // Minutes packed: 8.42 is 8 deg 42 min = 8.7 deg; cos^2 = 0.977120 -> 223.7605;
    // sin 17.4 / 2 = 0.149521 -> 34.2402.
    {"packed minutes", -8.42, false, 229.0, 223.760518, -34.240171},
};

TEST(StadiaReduction, MatchesPublishedAndHandWorkedShots) {
  for (const auto& c : kStadia) {
    const Reduction r = reduce_stadia(c.angle, c.zenith, c.interval);
    EXPECT_NEAR(r.horizontal, c.horizontal, kLength) << c.name;
    ASSERT_TRUE(r.vertical.has_value()) << c.name;
    EXPECT_NEAR(*r.vertical, c.vertical, kLength) << c.name;
  }
}

TEST(StadiaReduction, VerticalAngleByFace) {
  EXPECT_NEAR(stadia_vertical_angle(88.0, true), 2.0, kAngle);
  EXPECT_NEAR(stadia_vertical_angle(272.0, true), 2.0, kAngle);
  EXPECT_NEAR(stadia_vertical_angle(0.0, true), 0.0, kAngle);
  // 89 deg 30 min: 30 minutes up.
  EXPECT_NEAR(stadia_vertical_angle(89.3, true), 0.5, kAngle);
  EXPECT_NEAR(stadia_vertical_angle(-1.3, false), -1.5, kAngle);
}

struct ZenithCase {
  double zenith, slope;
  double horizontal, vertical;
};

const ZenithCase kZenith[] = {
    {90.0, 100.0, 100.0, 0.0},
    {0.0, 100.0, 100.0, 0.0},  // a typed 0 is a level sight
    // 85 deg 30 min: H = 200 sin 85.5 = 199.3835, V = 200 cos 85.5 = 15.6918.
    {85.3, 200.0, 199.383467, 15.691819},
    // The same sight face right: sin 274.5 < 0 but the distance stays positive.
    {274.3, 200.0, 199.383467, 15.691819},
    {94.3, 200.0, 199.383467, -15.691819},  // 4 deg 30 min down
};

TEST(ZenithReduction, SlopeDistanceToHorizontalAndVertical) {
  for (const auto& c : kZenith) {
    const Reduction r = reduce_zenith(c.zenith, c.slope);
    EXPECT_NEAR(r.horizontal, c.horizontal, kLength) << c.zenith;
    ASSERT_TRUE(r.vertical.has_value());
    EXPECT_NEAR(*r.vertical, c.vertical, kLength) << c.zenith;
  }
}

TEST(DeltaReduction, BlankDifferenceHasNoElevation) {
  const Reduction blank = reduce_delta(std::nullopt, 150.0);
  EXPECT_EQ(blank.horizontal, 150.0);
  EXPECT_FALSE(blank.vertical.has_value());
  EXPECT_FALSE(shot_elevation(blank.vertical, 5.0f, 5.0f, 100.0).has_value());
}

TEST(ShotElevation, DifferenceLessRodPlusHiAndGround) {
  // 2 - 5 + 5 + 100.
  const auto e = shot_elevation(reduce_delta(2.0, 100.0).vertical, 5.0f, 5.0f, 100.0);
  ASSERT_TRUE(e.has_value());
  EXPECT_FLOAT_EQ(*e, 102.0f);
}

TEST(ShotElevation, ADifferenceOf999KeepsItsElevation) {
  // 999 is a real difference, not the mark of a shot without elevation: 999 - 4.5 + 5 + 100.
  const auto e = shot_elevation(reduce_delta(999.0, 100.0).vertical, 4.5f, 5.0f, 100.0);
  ASSERT_TRUE(e.has_value());
  EXPECT_FLOAT_EQ(*e, 1099.5f);
}

TEST(ShotElevation, TableZeroIsNoElevation) {
  EXPECT_FALSE(table_elevation(0.0f).has_value());
  EXPECT_EQ(table_elevation(-0.5f), -0.5f);
  EXPECT_EQ(stored_elevation(std::nullopt), 0.0f);
  EXPECT_EQ(stored_elevation(999.0f), 999.0f);
}

TEST(StadiaRounding, TenthsBelow3276) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {3275.96f, 3276.0f},      {3276.04f, 3276.04f},  // from 3276 up every decimal stays
      {3276.0f, 3276.0f},       {123.44f, 123.4f},
      {12.25f, 12.3f},    // a half (exact in binary) goes away from zero, not to even
      {-12.25f, -12.3f},  // and away from zero below it
      {12.75f, 12.8f},          {-3276.8f, -3276.8f},  // the last value whose tenths fit 16 bits
      {-3276.84f, -3276.84f},                          // below it: stored unrounded
      {-5000.123f, -5000.123f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(stadia_rounded(c.in), c.out) << c.in;
}

TEST(StadiaRounding, NonFiniteStaysAsItIs) {
  EXPECT_TRUE(std::isnan(stadia_rounded(std::nanf(""))));
}

TEST(StadiaShot, LevelSightElevationRoundedToATenth) {
  // Vertical angle 0, interval 250: H = 250, elevation = 100.0 + 5.2 - 4.87 = 100.33 -> 100.3.
  const Reduction r = reduce_stadia(0.0, false, 250.0);
  EXPECT_NEAR(r.horizontal, 250.0, kLength);
  const auto e = shot_elevation(r.vertical, 4.87f, 5.2f, 100.0);
  ASSERT_TRUE(e.has_value());
  EXPECT_FLOAT_EQ(stadia_rounded(*e), 100.3f);
}

TEST(Backsight, BearingIsReversedIntoTheLastDirection) {
  // SW 45 to the backsight: seen from it the setup lies NE 45.
  const Backsight sw = backsight_from_bearing(3, 45.0);
  EXPECT_EQ(sw.quadrant, 3);
  EXPECT_EQ(sw.code, 1);
  EXPECT_NEAR(sw.azimuth, 45.0, kAngle);
  // Code 1 above 90 is an azimuth: 135 reversed is 315.
  const Backsight az = backsight_from_bearing(1, 135.0);
  EXPECT_EQ(az.code, 3);
  EXPECT_NEAR(az.azimuth, 315.0, kAngle);
  // 30 deg 15 min SE is azimuth 149.75; reversed 329.75 under NW.
  const Backsight se = backsight_from_bearing(2, 30.15);
  EXPECT_EQ(se.code, 4);
  EXPECT_NEAR(se.azimuth, 329.75, kAngle);
}

TEST(Backsight, RecalledBearingIsReversed) {
  const Backsight b = backsight_from_recall(core::Course{2, 30.0, 150.0, 80.0});
  EXPECT_EQ(b.quadrant, 2);
  EXPECT_EQ(b.code, 4);
  EXPECT_NEAR(b.azimuth, 330.0, kAngle);
  EXPECT_NEAR(backsight_from_recall(core::Course{3, 20.0, 200.0, 80.0}).azimuth, 20.0, kAngle);
  EXPECT_EQ(core::reverse_quadrant(4), 2);
}

TEST(Foresight, AngleRightTurnedFromTheBacksight) {
  // Backsight SW 45 (last azimuth 45), AR 90: 45 + 90 - 180 = -45 -> 315, NW 45.0000.
  const Backsight bs = backsight_from_bearing(3, 45.0);
  const core::CourseStep s = foresight(7, 90.0, bs.azimuth, 1000.0, 2000.0, 100.0);
  EXPECT_EQ(s.code, 4);
  EXPECT_NEAR(s.bearing, 45.0, 1e-9);
  EXPECT_NEAR(s.azimuth, 315.0, kAngle);
  EXPECT_TRUE(s.turned);
  // 100 x cos 45 = 70.7107 north and west.
  EXPECT_NEAR(s.n, 1070.710678, kLength);
  EXPECT_NEAR(s.e, 1929.289322, kLength);
}

TEST(Foresight, AzimuthIsTakenBackFromThePackedBearing) {
  // A turned direction is rounded through its packed bearing: the course line and the point
  // agree to the digit.
  const core::CourseStep s = foresight(9, 12.345678, 10.123456789, 0.0, 0.0, 100.0);
  EXPECT_EQ(s.azimuth, core::bearing_to_azimuth(s.code, core::dms_to_degrees(s.bearing)));
  // A quadrant code stands as typed; code 1 above 90 is an azimuth.
  const core::CourseStep q = foresight(1, 135.0, 0.0, 0.0, 0.0, 100.0);
  EXPECT_EQ(q.code, 1);
  EXPECT_NEAR(q.azimuth, 135.0, kAngle);
  EXPECT_NEAR(q.n, -70.710678, kLength);
  EXPECT_NEAR(q.e, 70.710678, kLength);
}

}  // namespace
}  // namespace qv::topo
