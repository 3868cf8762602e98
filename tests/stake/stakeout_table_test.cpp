#include "stake/stakeout_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stake/station_curve.hpp"

namespace qv::stake {
namespace {

constexpr double kLength = 0.0005;
constexpr double kAngle = 0.5 / 3600.0;

core::Position at(double azimuth, double distance) {
  const double z = core::to_radians(azimuth);
  return {5000 + distance * std::cos(z), 5000 + distance * std::sin(z)};
}

// A curve to the right of radius R and central angle delta (degrees), radius point at
// (5000, 5000), PC on the radial of azimuth 270.
core::RadialCurve curve(double radius, double delta) {
  const StakeCurve s =
      solve_stake_curve(at(270, radius), {5000, 5000}, at(270 + delta, radius), false);
  EXPECT_EQ(s.fault, CurveFault::None);
  return s.curve;
}

// R 100 and L 120: delta = 120 x 180 / (pi x 100).
core::RadialCurve arc120() {
  return curve(100, 120 * 180 / (core::kPi * 100));
}

std::vector<double> stations(const StakeoutTable& t) {
  std::vector<double> s;
  for (std::int64_t i = 0; i < t.full_rows(); ++i)
    s.push_back(t.row(i).station);
  s.push_back(t.ec_row().station);
  return s;
}

TEST(StakeoutTable, RowsOfTheTable) {
  struct Case {
    const char* what;
    double pc;
    float interval;
    std::vector<double> stations;  // full stations, then the EC
    double first_arc;
  };
  const Case cases[] = {
      {"PC on a full station", 1000, 50, {1050, 1100, 1120}, 50},
      {"PC between stations", 987.5f, 25, {1000, 1025, 1050, 1075, 1100, 1107.5}, 12.5},
      {"interval longer than the curve", 1000, 200, {1120}, 120},
      // Runs toward lower stations; every station as the station it is.
      {"negative interval", 1000, -50, {950, 900, 880}, 50},
      {"negative interval, odd PC", 1012.5, -25, {1000, 975, 950, 925, 900, 892.5}, 12.5},
      // The remainder of a negative PC station counts from the full station below it.
      {"negative PC station", -30, 50, {0, 50, 90}, 30},
      // Stations before zero keep their sign, whichever way the table runs.
      {"across zero", -60, 25, {-50, -25, 0, 25, 50, 60}, 10},
      {"across zero toward lower stations", 60, -25, {50, 25, 0, -25, -50, -60}, 10},
  };
  const core::RadialCurve c = arc120();
  for (const Case& k : cases) {
    const StakeoutTable t(c, k.pc, k.interval);
    const std::vector<double> got = stations(t);
    ASSERT_EQ(got.size(), k.stations.size()) << k.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], k.stations[i], kLength) << k.what;
    const StakeoutRow first = t.full_rows() > 0 ? t.row(0) : t.ec_row();
    EXPECT_NEAR(first.arc, k.first_arc, kLength) << k.what;
    EXPECT_EQ(t.setup_station(), k.pc) << k.what;
    EXPECT_EQ(t.reversed(), k.interval < 0) << k.what;
  }
}

TEST(StakeoutTable, RemainderIsSinglePrecision) {
  // 1807.8 / 50 leaves 7.8, held as the single 7.80000019: the first station falls 1.9e-7 short
  // of 1850, which the table's two decimals do not show.
  const StakeoutTable t(arc120(), 1807.8, 50);
  EXPECT_EQ(t.remainder(), 7.8f);
  EXPECT_EQ(t.first_station(), 1807.8 - static_cast<double>(7.8f) + 50);
  EXPECT_NEAR(t.first_station(), 1850, 1e-6);
  EXPECT_EQ(StakeoutTable(arc120(), 987.5, 25).remainder(), 12.5f);
  // An EC on 1850 is listed once, by the EC row, though the first station falls short of it.
  const StakeoutTable on(curve(100, 42.2 * 180 / (core::kPi * 100)), 1807.8, 50);
  EXPECT_EQ(on.full_rows(), 0);
  EXPECT_NEAR(on.ec_row().station, 1850, kLength);
  EXPECT_EQ(StakeoutTable(arc120(), 1000, 50).remainder(), 0.0f);
  // 0.3 / 0.1f rounds below 3: the remainder is a whole interval and the first station would
  // be the setup station itself, a row of arc 0. The table starts one interval on.
  const StakeoutTable trace(arc120(), 0.3, 0.1f);
  ASSERT_GT(trace.full_rows(), 0);
  EXPECT_NEAR(trace.row(0).station, 0.4, kLength);
  EXPECT_NEAR(trace.row(0).arc, 0.1, kLength);
}

TEST(StakeoutTable, EcRowClosesOnHalfTheDelta) {
  const core::RadialCurve c = curve(100, 90);
  const StakeoutRow ec = StakeoutTable(c, 0, 50).ec_row();
  EXPECT_NEAR(ec.station, 157.0796, kLength);
  EXPECT_NEAR(ec.arc, 157.0796, kLength);
  EXPECT_NEAR(ec.deflection, 45.0, 1e-9);          // packed 45.0000
  EXPECT_NEAR(ec.chord, 141.4214, kLength);        // the long chord
  EXPECT_NEAR(ec.tangent_distance, 100, kLength);  // R sin 90
  EXPECT_NEAR(ec.tangent_offset, 100, kLength);    // R (1 - cos 90)
}

// The half-station deflections of a 15-degree curve with the PC at 18+07.80, from the simple-curve
// example of the U.S. Navy training manual "Engineering Aid Basic" (NAVEDTRA 14070), chapter 11
// ("Solving a simple curve"): a first subchord of 42.2 ft to 18+50, 50-ft stations of 3 deg 45 min
// (D / 4), a last subchord of 7.8 ft from 23+00 to the PT, and I / 2 at the PT. Stations here run
// along the arc, for which the manual's rule d = 0.3 x C x D minutes is exact; L = 500 at 15 deg
// per 100 ft makes I = 75 deg. The chords and tangent offsets are worked from the arc-definition
// radius, not taken from the manual.
TEST(StakeoutTable, PublishedHalfStationTable) {
  // Worked by hand. R = 18000 / (pi x 15) = 381.9719. Deflection d = 0.3 x arc x 15 minutes
  // = 4.5 min per ft of arc; chord = 2 R sin d; tangent distance R sin 2d; offset R (1 - cos 2d).
  struct Row {
    double station, arc;
    int deg, min, sec;
    double chord;
  };
  const Row rows[] = {
      {1850, 42.2, 3, 9, 54, 42.18},       // 189.9 min
      {1900, 92.2, 6, 54, 54, 91.98},      // 414.9 min
      {1950, 142.2, 10, 39, 54, 141.38},   // 639.9 min
      {2000, 192.2, 14, 24, 54, 190.18},   // 864.9 min
      {2050, 242.2, 18, 9, 54, 238.16},    // 1089.9 min
      {2100, 292.2, 21, 54, 54, 285.13},   // 1314.9 min
      {2150, 342.2, 25, 39, 54, 330.87},   // 1539.9 min
      {2200, 392.2, 29, 24, 54, 375.20},   // 1764.9 min
      {2250, 442.2, 33, 9, 54, 417.92},    // 1989.9 min
      {2300, 492.2, 36, 54, 54, 458.85},   // 2214.9 min
      {2307.8, 500.0, 37, 30, 0, 465.06},  // 2250.0 min = I / 2
  };
  const double radius = 18000 / (core::kPi * 15);
  const core::RadialCurve c = curve(radius, 75);
  ASSERT_NEAR(c.elements.arc, 500, kLength);
  const StakeoutTable t(c, 1807.8, 50);
  ASSERT_EQ(t.full_rows(), 10);
  for (std::int64_t i = 0; i <= t.full_rows(); ++i) {
    const Row& want = rows[i];
    const StakeoutRow got = i < t.full_rows() ? t.row(i) : t.ec_row();
    EXPECT_NEAR(got.station, want.station, 0.005) << want.station;
    EXPECT_NEAR(got.arc, want.arc, 0.005) << want.station;
    const double d = want.deg + want.min / 60.0 + want.sec / 3600.0;
    EXPECT_NEAR(core::dms_to_degrees(got.deflection), d, kAngle) << want.station;
    EXPECT_NEAR(got.chord, want.chord, 0.005) << want.station;
    const double two_d = core::to_radians(2 * d);
    EXPECT_NEAR(got.tangent_distance, radius * std::sin(two_d), 0.005) << want.station;
    EXPECT_NEAR(got.tangent_offset, radius * (1 - std::cos(two_d)), 0.005) << want.station;
  }
  // Two rows of the tangent offsets worked out: 1850 at 2d = 6 deg 19 min 48 sec gives
  // 381.9719 sin = 42.11 and 381.9719 (1 - cos) = 2.33; the PT at 75 deg gives 368.96, 283.11.
  EXPECT_NEAR(t.row(0).tangent_distance, 42.11, 0.005);
  EXPECT_NEAR(t.row(0).tangent_offset, 2.33, 0.005);
  EXPECT_NEAR(t.ec_row().tangent_distance, 368.96, 0.005);
  EXPECT_NEAR(t.ec_row().tangent_offset, 283.11, 0.005);
}

TEST(StakeoutTable, CurveToTheLeftGivesTheSameTable) {
  const StakeCurve s = solve_stake_curve(at(270, 100), {5000, 5000}, at(180, 100), false);
  ASSERT_TRUE(s.curve.left);
  const StakeoutTable left(s.curve, 1000, 50);
  const StakeoutTable right(curve(100, 90), 1000, 50);
  ASSERT_EQ(left.full_rows(), 3);
  EXPECT_DOUBLE_EQ(left.row(2).deflection, right.row(2).deflection);
  EXPECT_DOUBLE_EQ(left.ec_row().deflection, right.ec_row().deflection);
  EXPECT_DOUBLE_EQ(left.ec_row().chord, right.ec_row().chord);
}

}  // namespace
}  // namespace qv::stake
