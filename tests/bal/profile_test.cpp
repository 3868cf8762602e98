#include "bal/profile.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv::bal {
namespace {

constexpr double kStation = 0.0005;  // feet
constexpr double kElev = 0.0005;     // feet

std::vector<double> listed(const FullStations& s) {
  std::vector<double> out;
  for (std::int64_t k = 0; k < s.count; ++k)
    out.push_back(s.at(k));
  return out;
}

TEST(CheckGrade, RatiosPassAndPerCentIsRefusedInEitherSign) {
  struct Case {
    double grade;
    ProfileFault fault;
  };
  const Case cases[] = {
      {0.02, ProfileFault::None},     {-0.02, ProfileFault::None},     {0.0, ProfileFault::None},
      {0.999999, ProfileFault::None}, {-0.999999, ProfileFault::None}, {2.0, ProfileFault::Percent},
      {-2.0, ProfileFault::Percent},  // two per cent downhill typed as -2
      {1.0, ProfileFault::Percent},   {-1.0, ProfileFault::Percent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check_grade(c.grade), c.fault) << c.grade;
}

TEST(CheckInputs, StationOrderAndInterval) {
  EXPECT_EQ(check_stations(1000.0, 1130.0), ProfileFault::None);
  EXPECT_EQ(check_stations(1000.0, 1000.0), ProfileFault::None);
  EXPECT_EQ(check_stations(1000.0, 999.99), ProfileFault::OutOfSequence);
  EXPECT_EQ(check_interval(50.0f), ProfileFault::None);
  EXPECT_EQ(check_interval(0.0f), ProfileFault::Interval);
  EXPECT_EQ(check_interval(-50.0f), ProfileFault::Interval);
}

TEST(FullStations, Table) {
  struct Case {
    const char* what;
    double start, end;
    float interval;
    std::vector<double> stations;
  };
  const Case cases[] = {
      // A start on a full station begins one interval later; the end is not a full station.
      {"1000 to 1130 by 50", 1000, 1130, 50, {1050, 1100}},
      // The end on a full station is the grade list's own last line, not a full station.
      {"end on a full station", 1000, 1100, 50, {1050}},
      {"start between", 1012.5, 1130, 50, {1050, 1100}},
      // r = (-1.2 - INT(-1.2)) x 25 = 0.8 x 25 = 20; first = -30 - 20 + 25 = -25.
      {"negative start", -30, 60, 25, {-25, 0, 25, 50}},
      {"start equals end", 1000, 1000, 50, {}},
      {"shorter than one interval", 1010, 1040, 50, {}},
      {"zero interval", 1000, 1130, 0, {}},
      {"negative interval", 1000, 1130, -50, {}},
      // r of 0.3 held in single precision is 0.30000001: the full stations fall 1.2e-8 short,
      // and 1099.99999999 is the end of 1100, which has its own line.
      {"start off by tenths", 1000.3, 1100, 50, {1050}},
      {"start off by tenths, end between", 1000.3, 1120, 50, {1050, 1100}},
      // r = 34.560001: 1499.9999986 is the end.
      {"start off by hundredths, end on a full station", 1234.56, 1500, 100, {1300, 1400}},
      {"end a trace beyond a full station", 1234.56, 1500.001, 100, {1300, 1400, 1500}},
      // 0.3 / 0.1f rounds below 3, r is 0.1 and the first full station is the start itself.
      {"start a trace short of a full station", 0.3, 0.7, 0.1f, {0.4, 0.5, 0.6}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = listed(full_stations(c.start, c.end, c.interval));
    ASSERT_EQ(got.size(), c.stations.size()) << c.what;
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_NEAR(got[k], c.stations[k], kStation) << c.what << " #" << k;
  }
}

TEST(FullStations, ALongRunEndsBelowTheEnd) {
  // 10,000 stations of 0.1: the interval is not exact in single precision, yet the count is
  // settled against the end itself.
  const FullStations s = full_stations(0.0, 1000.0, 0.1f);
  ASSERT_GT(s.count, 0);
  EXPECT_LT(s.at(s.count - 1), 1000.0);
  EXPECT_GE(s.at(s.count), 1000.0);
  EXPECT_NEAR(s.at(0), 0.1, 1e-6);
  EXPECT_NEAR(static_cast<double>(s.count), 10000.0, 1.0);
}

TEST(GradeElevation, AlongTheLineAndBeyondIt) {
  // Worked by hand: 100 + (station - 1000) x 0.02; the single-precision grade is within 1e-9.
  const GradeLine line{{1000.0, 100.0}, 0.02f};
  const std::pair<double, double> cases[] = {
      {1000, 100.0}, {1050, 101.0}, {1130, 102.6}, {900, 98.0}};
  for (const auto& [station, elevation] : cases)
    EXPECT_NEAR(grade_elevation(line, station), elevation, kElev) << station;
  const GradeLine down{{0.0, 50.0}, -0.035f};
  EXPECT_NEAR(grade_elevation(down, 200.0), 43.0, kElev);
}

TEST(TangentIntersection, Table) {
  struct Case {
    const char* what;
    ProfilePoint first;
    double g1;
    ProfilePoint second;
    double g2;
    ProfileFault fault;
    ProfilePoint pvi;
  };
  const Case cases[] = {
      // Symmetric crest: the grades meet half way, 100 x 0.02 above both ends.
      {"crest", {0, 100}, 0.02, {200, 100}, -0.02, ProfileFault::None, {100, 102}},
      // By hand: x = (497 - 1600 x 0.025 + 1000 x -0.03 - 500) / (-0.03 - 0.025)
      //            = -73 / -0.055 = 1327.2727; elev = 327.2727 x -0.03 + 500 = 490.1818,
      // and from the second station 497 + (1327.2727 - 1600) x 0.025 = 490.1818 alike.
      {"sag", {1000, 500}, -0.03, {1600, 497}, 0.025, ProfileFault::None, {1327.2727, 490.1818}},
      // Both grades rising, the second steeper: they meet before the first station.
      // x = (110 - 100 x 0.06 + 0 x 0.01 - 100) / (0.01 - 0.06) = 4 / -0.05 = -80;
      // elev = -80 x 0.01 + 100 = 99.2, and 110 - 180 x 0.06 = 99.2 from the second.
      {"before the first", {0, 100}, 0.01, {100, 110}, 0.06, ProfileFault::None, {-80, 99.2}},
      {"parallel", {0, 100}, 0.02, {200, 100}, 0.02, ProfileFault::Parallel, {}},
      {"per cent in", {0, 100}, 2.0, {200, 100}, -0.02, ProfileFault::Percent, {}},
      {"per cent out", {0, 100}, 0.02, {200, 100}, -2.0, ProfileFault::Percent, {}},
  };
  for (const Case& c : cases) {
    const TangentIntersection t = tangent_intersection(c.first, c.g1, c.second, c.g2);
    EXPECT_EQ(t.fault, c.fault) << c.what;
    if (c.fault != ProfileFault::None) continue;
    EXPECT_NEAR(t.pvi.station, c.pvi.station, kStation) << c.what;
    EXPECT_NEAR(t.pvi.elevation, c.pvi.elevation, kElev) << c.what;
  }
}

struct CurveCase {
  const char* what;
  VerticalCurve curve;
  ProfilePoint bvc, pvi, evc;
  std::optional<ProfilePoint> turning;
  bool crest;
  std::vector<ProfilePoint> on_curve;  // full stations of 100 and their elevations
};

void expect_point(ProfilePoint got, ProfilePoint want, const char* what, const char* which) {
  EXPECT_NEAR(got.station, want.station, kStation) << what << " " << which;
  EXPECT_NEAR(got.elevation, want.elevation, kElev) << what << " " << which;
}

TEST(VerticalCurve, TextbookCrestAndSagAndTheEdgeCases) {
  const CurveCase cases[] = {
      // J. Mahun, Open Access Surveying Library, "Vertical Curves" solved problems, problem 2
      // (crest): PVI 56+50.00 at 1325.00, g1 +5.0 %, g2 -3.5 %, L 500. By hand:
      //   BVC = 5650 - 250 = 5400, 1325 - 0.05 x 250 = 1312.50;
      //   EVC = 5400 + 500 = 5900, 1325 - 0.035 x 250 = 1316.25;
      //   y(x) = 1312.5 + 0.05 x - 0.085 x^2 / 1000: 55+00 1316.65, 56+00 1319.10,
      //   57+00 1319.85, 58+00 1318.90 (the book's table);
      //   high point x = 0.05 / 0.085 x 500 = 294.118, sta 56+94.118,
      //   elev 1312.5 + 0.05^2 x 500 / (2 x 0.085) = 1312.5 + 7.353 = 1319.853.
      {"textbook crest",
       curve_from_pvi({5650, 1325}, 500, 0.05, -0.035),
       {5400, 1312.5},
       {5650, 1325},
       {5900, 1316.25},
       ProfilePoint{5694.1176, 1319.8529},
       true,
       {{5500, 1316.65}, {5600, 1319.10}, {5700, 1319.85}, {5800, 1318.90}}},
      // The same collection, problem 3 (sag), taken from its BVC: 88+00.00 at 1220.00,
      // g1 -4.00 %, g2 +2.75 %, L 425. By hand:
      //   PVI = 8800 + 212.5 = 9012.5, 1220 - 0.04 x 212.5 = 1211.50;
      //   EVC = 9225, 1211.5 + 0.0275 x 212.5 = 1217.344;
      //   y(x) = 1220 - 0.04 x + 0.0675 x^2 / 850: 89+00 1216.794, 90+00 1215.176,
      //   91+00 1220 - 12 + 7.147 = 1215.147 (the book prints 1216.147, a slip: it lies above
      //   90+00 where the grade is still only +0.76 %), 92+00 1216.706;
      //   low point x = 0.04 / 0.0675 x 425 = 251.852, sta 90+51.852,
      //   elev 1220 - 0.04^2 x 425 / (2 x 0.0675) = 1220 - 5.037 = 1214.963.
      {"textbook sag",
       curve_from_bvc({8800, 1220}, 425, -0.04, 0.0275),
       {8800, 1220},
       {9012.5, 1211.5},
       {9225, 1217.34375},
       ProfilePoint{9051.8519, 1214.9630},
       false,
       {{8900, 1216.7941}, {9000, 1215.1765}, {9100, 1215.1471}, {9200, 1216.7059}}},
      // g1 0.02, g2 -0.02, L 200 from a BVC at 0: high point 100 on, 1 above the BVC.
      {"symmetric crest",
       curve_from_bvc({0, 100}, 200, 0.02, -0.02),
       {0, 100},
       {100, 102},
       {200, 100},
       ProfilePoint{100, 101},
       true,
       {{100, 101}}},
      // Equal grades: a straight line with no peak or sag.
      {"equal grades",
       curve_from_pvi({500, 50}, 200, 0.01, 0.01),
       {400, 49},
       {500, 50},
       {600, 51},
       std::nullopt,
       false,
       {{500, 50}}},
      // Both grades rising: x = 0.03 / 0.02 x 200 = 300 lies beyond the EVC.
      {"turning beyond the EVC",
       curve_from_bvc({0, 10}, 200, 0.03, 0.01),
       {0, 10},
       {100, 13},
       {200, 14},
       std::nullopt,
       true,
       {{100, 12.5}}},
      // A level grade into a rise: the low point is the BVC itself (x = 0 is on the curve).
      {"low point at the BVC",
       curve_from_bvc({0, 10}, 200, 0.0, 0.02),
       {0, 10},
       {100, 10},
       {200, 12},
       ProfilePoint{0, 10},
       false,
       {{100, 10.5}}},
      // A BVC elevation of 0 is a real elevation: 0 + 0.02 x 100 = 2 at the PVI.
      {"BVC elevation 0",
       curve_from_bvc({1000, 0}, 200, 0.02, -0.02),
       {1000, 0},
       {1100, 2},
       {1200, 0},
       ProfilePoint{1100, 1},
       true,
       {{1100, 1}}},
  };
  for (const CurveCase& c : cases) {
    ASSERT_EQ(c.curve.fault, ProfileFault::None) << c.what;
    expect_point(c.curve.bvc, c.bvc, c.what, "BVC");
    expect_point(c.curve.pvi, c.pvi, c.what, "PVI");
    expect_point(c.curve.evc, c.evc, c.what, "EVC");
    ASSERT_EQ(c.curve.turning.has_value(), c.turning.has_value()) << c.what;
    if (c.turning) expect_point(*c.curve.turning, *c.turning, c.what, "turning point");
    EXPECT_EQ(c.curve.crest(), c.crest) << c.what;
    // The parabola runs through both ends of the curve.
    EXPECT_NEAR(curve_elevation(c.curve, c.curve.bvc.station), c.bvc.elevation, kElev) << c.what;
    EXPECT_NEAR(curve_elevation(c.curve, c.curve.evc.station), c.evc.elevation, kElev) << c.what;
    for (const ProfilePoint& p : c.on_curve)
      EXPECT_NEAR(curve_elevation(c.curve, p.station), p.elevation, kElev)
          << c.what << " at " << p.station;
  }
}

TEST(VerticalCurve, FullStationsLieStrictlyInsideTheCurve) {
  // The textbook crest from 54+00 to 59+00, and the sag whose BVC is on a full station: neither
  // end is listed.
  const VerticalCurve crest = curve_from_pvi({5650, 1325}, 500, 0.05, -0.035);
  const std::vector<double> crest_stations = {5500, 5600, 5700, 5800};
  EXPECT_EQ(listed(full_stations(crest.bvc.station, crest.evc.station, 100.0f)), crest_stations);
  const VerticalCurve sag = curve_from_bvc({8800, 1220}, 425, -0.04, 0.0275);
  const std::vector<double> sag_stations = {8900, 9000, 9100, 9200};
  EXPECT_EQ(listed(full_stations(sag.bvc.station, sag.evc.station, 100.0f)), sag_stations);
}

TEST(VerticalCurve, RefusesPerCentGradesAndLengthsNotAboveZero) {
  struct Case {
    const char* what;
    double length, g1, g2;
    ProfileFault fault;
  };
  const Case cases[] = {
      {"per cent in", 200, 2.0, -0.02, ProfileFault::Percent},
      {"per cent out, negative", 200, 0.02, -2.0, ProfileFault::Percent},
      {"zero length", 0, 0.02, -0.02, ProfileFault::Length},
      {"negative length", -200, 0.02, -0.02, ProfileFault::Length},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(curve_from_pvi({500, 50}, c.length, c.g1, c.g2).fault, c.fault) << c.what;
    EXPECT_EQ(curve_from_bvc({500, 50}, c.length, c.g1, c.g2).fault, c.fault) << c.what;
  }
}

}  // namespace
}  // namespace qv::bal
