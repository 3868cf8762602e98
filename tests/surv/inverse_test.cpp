#include <gtest/gtest.h>

#include "cogo_helpers.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

TEST(Inverse, ChainsFromPointToPoint) {
  Session s;
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5100);
  s.run("C{F2}{Screen}");
  EXPECT_EQ(s.shot(-1).row(22, 1, 26), "Inverse FROM Point #: ████");
  EXPECT_EQ(s.shot(-1).row(23, 1, 18), "(or <ESC> to quit)");
  EXPECT_EQ(s.shot(-1).row(25, 60, 20), "MODE: INVERSE       ");
  s.run("C{F2}1{Enter}{Screen}2{Enter}{Screen}");
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Inverse FROM Point #: 1           TO Point #: █████"));
  EXPECT_EQ(s.row(17, 2, 55), point_text(1, "N   5000.000, E   5000.000"));
  EXPECT_EQ(s.row(18, 2, 28), "INV   NE  45.0000    141.421");
  EXPECT_EQ(s.row(19, 2, 55), point_text(2, "N   5100.000, E   5100.000"));
  // The next TO point is asked from point 2.
  EXPECT_EQ(s.row(22, 1, 51), "Inverse FROM Point #: 2           TO Point #: █████");
  EXPECT_EQ(s.shot(-1).row(24, 35, 21), "(-RAD PT.)=INV. CURVE");
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_EQ(s.job.last_code, 1);
  EXPECT_NEAR(s.job.last_bearing, 45.0, 1e-6);
  EXPECT_NEAR(s.job.last_azimuth, 45.0, 1e-6);
  EXPECT_NEAR(s.job.last_distance, 141.421356, 1e-6);
  EXPECT_NEAR(s.job.area, 100.0 * (2 * 5000 + 100) / 2, 1e-6);
}

// The curve hint stands while the TO point is asked and keeps off the status line's column, which
// shows the printer toggle on row 22; a step back leaves neither the hint nor a hole behind.
TEST(Inverse, TheCurveHintKeepsOffTheStatusLine) {
  Session s;
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5100);
  s.run("C{F2}1{Enter}{Screen}2{Enter}{Screen}{Esc}{Screen}{Esc}{Screen}");
  for (int n : {0, 1}) {
    EXPECT_TRUE(s.shot(n).shows(24, 35, "(-RAD PT.)=INV. CURVE")) << n;
    EXPECT_TRUE(s.shot(n).shows(22, 60, "PRINTER: OFF         ")) << n;
  }
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Inverse FROM Point #: ████"));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Select COGO function"));
  for (int n : {2, 3}) {
    EXPECT_TRUE(s.shot(n).shows(22, 60, "PRINTER: OFF         ")) << n;
    EXPECT_EQ(s.shot(n).where("INV. CURVE"), std::make_pair(0, 0)) << n;
  }
}

TEST(Inverse, CardinalAndZeroCourses) {
  struct Case {
    double n, e;
    const char* line;
  };
  const Case cases[] = {
      {5000, 5000, "INV   NE   0.0000      0.000"},  // the same point
      {5000, 4950, "INV   SW  90.0000     50.000"},  // due west
      {4900, 5000, "INV   SE   0.0000    100.000"},  // due south
      {5000, 5075, "INV   NE  90.0000     75.000"},  // due east
      {4900, 4900, "INV   SW  45.0000    141.421"},
  };
  for (const Case& c : cases) {
    Session s;
    place(s.job, 1, 5000, 5000);
    const bool same = c.n == 5000 && c.e == 5000;
    if (!same) place(s.job, 2, c.n, c.e);
    s.run(same ? "C{F2}1{Enter}1{Enter}" : "C{F2}1{Enter}2{Enter}");
    EXPECT_EQ(s.row(18, 2, 28), c.line);
  }
}

TEST(Inverse, FourCoursesAroundASquareThenArea) {
  Session s;
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5000);
  place(s.job, 3, 5100, 5100);
  place(s.job, 4, 5000, 5100);
  s.run("C{F2}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}");
  EXPECT_NEAR(s.job.area, -10000.0, 1e-6);
  s.run("C{F2}0{F4}");
  EXPECT_EQ(s.row(19, 12, 38), "AREA =    10000.0 S.F.,    0.230 ACRES");
  EXPECT_EQ(s.job.area, 0.0);
  EXPECT_EQ(s.row(22, 29, 23), "      TO Point #: █████");
}

TEST(Inverse, LinesOnStoresTwoPointRunsOnly) {
  Session s;
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5100);
  place(s.job, 3, 5100, 5200);
  s.run("{Alt-L}C{F2}1{Enter}2{Enter}3{Enter}");
  EXPECT_EQ(s.job.next_line, 9);
  const int expected[] = {-1, 1, 2, -1, -1, 2, 3, -1};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(s.job.lines[i + 1], expected[i]) << i;
}

TEST(Inverse, PrinterCopies) {
  Session s;
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5100);
  s.run("{Alt-P} ");
  const std::size_t before = s.printed().size();
  s.run("C{F2}1{Enter}2{Enter}");
  EXPECT_EQ(s.printed().substr(before),
            "\r\n"
            "      1    - - - - - - - - -  N   5000.000, E   5000.000          \r\n"
            "    INV   NE  45.0000    141.421\r\n"
            "      2    - - - - - - - - -  N   5100.000, E   5100.000          \r\n");
}

TEST(Inverse, MissingPointsAndPlus) {
  Session s(20);
  place(s.job, 1, 5000, 5000);
  place(s.job, 2, 5100, 5100);
  place(s.job, 20, 5200, 5200);
  s.run("C{F2}9{Enter}");
  EXPECT_EQ(s.row(21, 1, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(s.row(22, 1, 26), "Inverse FROM Point #: ████");
  s.run("C{F2}1{Enter}9{Enter}");
  EXPECT_EQ(s.row(21, 35, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(s.row(22, 29, 23), "      TO Point #: █████");
  // "+" takes the occupied point + 1, shown in the field.
  s.run("C{F2}1{Enter}+");
  EXPECT_EQ(s.row(19, 2, 55), point_text(2, "N   5100.000, E   5100.000"));
  EXPECT_EQ(s.job.occupied, 2);
  s.run("C{F2}20{Enter}+");
  EXPECT_EQ(s.row(21, 1, 24), "CANNOT USE POINT # > 20 ");
  // "0" at the TO point and "+" at the FROM point only beep.
  Session t;
  place(t.job, 1, 5000, 5000);
  t.run("C{F2}+1{Enter}0");
  EXPECT_EQ(t.beeps, 2);
  EXPECT_EQ(t.row(21, 1, 59), std::string(59, ' '));
}

TEST(Inverse, ChainedFromPointReplacesALongerNumber) {
  // The number reached is shown over the one typed before it, which must not show through.
  Session s(2000);
  place(s.job, 1234, 5000, 5000);
  place(s.job, 5, 5100, 5000);
  s.run("C{F2}1234{Enter}5{Enter}");
  EXPECT_EQ(s.row(22, 1, 51), "Inverse FROM Point #: 5           TO Point #: █████");
  s.run("C{F2}5{Enter}1234{Enter}");
  EXPECT_EQ(s.row(22, 1, 28), "Inverse FROM Point #: 1234  ");
}

TEST(Inverse, ZeroAtTheFromPointIsTheOccupiedPoint) {
  Session s;
  s.run("C{F2}0");
  EXPECT_EQ(s.beeps, 1);  // no occupied point yet
  Session t;
  place(t.job, 1, 5000, 5000);
  place(t.job, 2, 5000, 5100);
  t.job.occupied = 1;
  t.run("C{F2}0{Screen}2{Enter}");
  EXPECT_TRUE(t.shot(0).shows(22, 1, "Inverse FROM Point #: 1 "));
  EXPECT_EQ(t.row(18, 2, 28), "INV   NE  90.0000    100.000");
}

TEST(Inverse, EscSteps) {
  Session s;
  place(s.job, 1, 5000, 5000);
  s.run("C{F2}1{Enter}{Esc}");
  EXPECT_EQ(s.row(22, 1, 26), "Inverse FROM Point #: ████");
  EXPECT_EQ(s.row(22, 27, 33), std::string(33, ' '));
  s.run("C{F2}1{Enter}{Esc}{Esc}");
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
  EXPECT_EQ(s.row(3, 59, 21), " <F1> Traverse       ");
}

constexpr const char* kCurveKeys = "C{F2}21{Enter}-30{Enter}";

void circle(Session& s) {
  place(s.job, 30, 5000, 5000);  // radius point
  place(s.job, 21, 5100, 5000);  // due north of it
  place(s.job, 31, 5000, 5100);  // due east of it
}

TEST(Inverse, CurveInverseQuarterToTheRight) {
  Session s;
  circle(s);
  s.run(std::string("{Alt-L}{Alt-P} ") + kCurveKeys + "{Screen}31{Enter}{Screen}");
  EXPECT_TRUE(s.prints({"        RADIAL BEARING: NE  0.0000",
                        "    INV CURVE:  DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.000",
                        "                ARC=  157.080, TAN=  100.000, CHORD=  141.421"}));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Radius Point #:  30         Enter EC Point #: ████"));
  EXPECT_EQ(s.row(14, 2, 55), point_text(21, "N   5100.000, E   5000.000"));
  EXPECT_EQ(s.row(15, 2, 30), "    RADIAL BEARING: NE  0.0000");
  EXPECT_EQ(s.row(16, 2, 56), "INV CURVE: DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.000");
  EXPECT_EQ(s.row(17, 13, 45), "ARC=  157.080, TAN=  100.000, CHORD=  141.421");
  EXPECT_EQ(s.row(18, 2, 55), point_text(30, "N   5000.000, E   5000.000", "Radius Point"));
  EXPECT_EQ(s.row(19, 2, 55), point_text(31, "N   5000.000, E   5100.000", "End Curve"));
  // Row 23 cleared, and the next TO point is asked from the end point.
  EXPECT_EQ(s.row(23, 1, 59), std::string(59, ' '));
  EXPECT_EQ(s.row(22, 1, 24), "Inverse FROM Point #: 31");
  EXPECT_EQ(s.job.occupied, 31);
  // Ahead tangent due south.
  EXPECT_NEAR(s.job.last_azimuth, 180.0, 1e-9);
  EXPECT_EQ(s.job.last_code, 2);
  EXPECT_NEAR(s.job.last_bearing, 0.0, 1e-9);
  EXPECT_NEAR(s.job.last_distance, 100.0, 1e-9);
  // Trapezoid of the chord less the segment.
  EXPECT_NEAR(s.job.area, -100.0 * (2 * 5000 + 100) / 2 - 2853.981634, 1e-5);
  // The curve record, and a -1 in the line list; the curve's point lines add nothing.
  EXPECT_EQ(s.job.next_curve, 2);
  EXPECT_EQ(s.job.curve_pc[1], 21);
  EXPECT_EQ(s.job.curve_rp[1], 30);
  EXPECT_EQ(s.job.curve_ec[1], 31);
  EXPECT_EQ(s.job.next_line, 2);
  EXPECT_EQ(s.job.lines[1], -1);
  // A traverse from the end point with code 0 goes on along the ahead tangent.
  s.run("C{F1}0050{Enter}40{Enter}");
  EXPECT_NEAR(s.job.northing[40], 4950.0, 1e-6);
  EXPECT_NEAR(s.job.easting[40], 5100.0, 1e-6);
}

TEST(Inverse, CurveInverseToTheLeftAndPlusFromTheRadiusPoint) {
  Session s;
  place(s.job, 30, 5000, 5000);
  place(s.job, 21, 5000, 5100);  // east
  place(s.job, 31, 5100, 5000);  // north: counter-clockwise from the PC
  // "+" gives the radius point + 1, not the occupied point + 1.
  s.run(std::string(kCurveKeys) + "+");
  EXPECT_EQ(s.row(15, 6, 26), "RADIAL BEARING: NE 90.0000");
  EXPECT_EQ(s.row(16, 2, 56), "INV CURVE: DELTA= 90.0000  TO THE LEFT, RADIUS=  100.000");
  EXPECT_EQ(s.job.occupied, 31);
  EXPECT_NEAR(s.job.last_azimuth, 270.0, 1e-9);
  EXPECT_EQ(s.job.last_curve_direction, " TO THE LEFT");
}

TEST(Inverse, RadiiMustAgree) {
  Session s;
  circle(s);
  place(s.job, 32, 5000, 5100.02);
  place(s.job, 33, 5000, 5100.01);
  s.run(std::string(kCurveKeys) + "32{Enter}");
  EXPECT_EQ(s.row(22, 29, 22), "RADII ARE UNEQUAL,    ");
  EXPECT_EQ(s.row(23, 29, 22), "Enter EC Point #: ████");
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.job.occupied, 21);
  // The radial inverses have set the last values all the same.
  EXPECT_NEAR(s.job.last_distance, 100.02, 1e-9);
  EXPECT_NEAR(s.job.last_azimuth, 90.0, 1e-9);
  Session t;
  circle(t);
  place(t.job, 33, 5000, 5100.01);
  t.run(std::string(kCurveKeys) + "33{Enter}");
  EXPECT_EQ(t.row(16, 2, 56), "INV CURVE: DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.005");
}

TEST(Inverse, CurveInverseMissingEndPointAndEsc) {
  Session s;
  circle(s);
  s.run(std::string(kCurveKeys) + "9{Enter}");
  EXPECT_EQ(s.row(22, 29, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(s.row(23, 29, 22), "Enter EC Point #: ████");
  s.run(std::string(kCurveKeys) + "{Esc}");
  EXPECT_EQ(s.row(23, 1, 59), std::string(59, ' '));
  EXPECT_EQ(s.row(22, 29, 23), "      TO Point #: █████");
  // The radius point itself must exist.
  s.run("C{F2}21{Enter}-29{Enter}");
  EXPECT_EQ(s.row(21, 35, 23), "POINT DOES NOT EXIST,  ");
}

TEST(Inverse, OppositeRadialsKeepThePreviousDirection) {
  Session s;
  circle(s);
  place(s.job, 34, 4900, 5000);  // due south of the radius point: opposite the PC
  // A left quarter first (east to north), then the half circle from north to south.
  s.run("C{F2}31{Enter}-30{Enter}21{Enter}{Esc}21{Enter}-30{Enter}34{Enter}");
  EXPECT_EQ(s.row(16, 2, 56), "INV CURVE: DELTA=180.0000  TO THE LEFT, RADIUS=  100.000");
  EXPECT_EQ(s.row(17, 13, 45), "ARC=  314.159, TAN=99999.999, CHORD=  200.000");
  EXPECT_NEAR(s.job.last_azimuth, 90.0, 1e-9);  // 180 less 90: to the left
}

TEST(Inverse, OppositeRadialsKeepTheDirectionTextOfThePreviousCurve) {
  // No curve before: no direction to show, read as right (ahead azimuth 180 + 90).
  Session s;
  circle(s);
  place(s.job, 34, 4900, 5000);  // due south of the radius point: opposite the PC
  s.run("C{F2}21{Enter}-30{Enter}34{Enter}");
  EXPECT_EQ(s.row(16, 2, 56), "INV CURVE: DELTA=180.0000             , RADIUS=  100.000");
  EXPECT_NEAR(s.job.last_azimuth, 270.0, 1e-9);
  // An inscribed curve gives no direction either: its blank text stays for the half circle.
  Session t;
  circle(t);
  place(t.job, 34, 4900, 5000);
  place(t.job, 40, 6000, 6000);  // P.I.
  place(t.job, 41, 5000, 6000);  // back point, due south of it
  place(t.job, 42, 6000, 7000);  // fore point, due east of it
  t.run("C{F2}21{Enter}-30{Enter}31{Enter}{Esc}{Esc}");
  EXPECT_EQ(t.job.last_curve_direction, "TO THE RIGHT");
  t.run("C{F5}40{Enter}41{Enter}42{Enter}50{Enter}51{Enter}52{Enter}100{Enter}");
  ASSERT_NE(t.job.northing[51], 0.0);  // the inscribed curve was stored
  EXPECT_EQ(t.job.last_curve_direction, std::string(12, ' '));
  t.run("C{F2}21{Enter}-30{Enter}34{Enter}");
  EXPECT_EQ(t.row(16, 2, 56), "INV CURVE: DELTA=180.0000             , RADIUS=  100.000");
}

}  // namespace
}  // namespace qv::test
