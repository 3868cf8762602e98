#include <cmath>

#include <gtest/gtest.h>

#include "cogo_helpers.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// Start at a new point 1 (N 5000, E 5000); NE 0 for 100 to point 2; AR 90 for 100 to point 3.
constexpr const char* kStartAtOne = "C{F1}1{Enter}5000{Enter}5000{Enter}";
constexpr const char* kTwoCourses =
    "1{Enter}0{Enter}100{Enter}2{Enter}7{Enter}90{Enter}100{Enter}3{Enter}";

TEST(Traverse, CoursesAndAngleRightFromANewStartingPoint) {
  Session s;
  s.run(std::string(kStartAtOne) + kTwoCourses);
  EXPECT_EQ(s.job.northing[2], 5100.0);
  EXPECT_EQ(s.job.easting[2], 5000.0);
  EXPECT_NEAR(s.job.northing[3], 5100.0, 1e-6);
  EXPECT_NEAR(s.job.easting[3], 4900.0, 1e-6);
  EXPECT_EQ(s.row(14, 2, 55), point_text(1, "N   5000.000, E   5000.000"));
  EXPECT_EQ(s.row(15, 2, 28), "TRA   NE   0.0000    100.000");
  EXPECT_EQ(s.row(16, 2, 55), point_text(2, "N   5100.000, E   5000.000"));
  EXPECT_EQ(s.row(17, 2, 17), "      AR  90.0000");
  EXPECT_EQ(s.row(17, 19, 11), std::string(11, ' '));  // a turning line has no distance
  EXPECT_EQ(s.row(18, 2, 28), "TRA   SW  90.0000    100.000");
  EXPECT_EQ(s.row(19, 2, 55), point_text(3, "N   5100.000, E   4900.000"));
  // The turn leaves azimuth 270 as SW 90 for the next course, and 3 occupied.
  EXPECT_EQ(s.job.last_code, 3);
  EXPECT_NEAR(s.job.last_bearing, 90.0, 1e-9);
  EXPECT_NEAR(s.job.last_azimuth, 270.0, 1e-9);
  EXPECT_EQ(s.job.last_distance, 100.0);
  EXPECT_EQ(s.job.occupied, 3);
  EXPECT_EQ(s.row(21, 60, 15), "OCCUPIED PT: 3 ");
  // Back at the code prompt for the next course.
  EXPECT_EQ(s.row(22, 1, 19), "Enter Angle Code: █");
  EXPECT_EQ(s.row(23, 1, 18), "(or <ESC> to quit)");
}

TEST(Traverse, PromptsOfANewStartingPoint) {
  Session s;
  s.run("C{F1}{Screen}");
  EXPECT_EQ(s.row(22, 1, 20), "Starting Point: ████");
  EXPECT_EQ(s.row(23, 1, 18), "(or <ESC> to quit)");
  EXPECT_EQ(s.shot(-1).row(25, 60, 20), "MODE: TRAVERSE      ");
  s.run("C{F1}1{Enter}");
  EXPECT_EQ(s.row(22, 1, 41), "Starting Point: 1    Northing:███████████");
  EXPECT_EQ(s.row(23, 1, 18), std::string(18, ' '));
  s.run("C{F1}1{Enter}5000{Enter}");
  EXPECT_EQ(s.row(22, 22, 38), "Northing:5000      Easting:███████████");
  // Esc at the easting clears it and asks the northing again; Esc there asks the point again.
  s.run("C{F1}1{Enter}5000{Enter}{Esc}");
  EXPECT_EQ(s.row(22, 31, 28), "███████████" + std::string(17, ' '));
  s.run("C{F1}1{Enter}5000{Enter}{Esc}{Esc}");
  EXPECT_EQ(s.row(22, 1, 20), "Starting Point: ████");
  EXPECT_EQ(s.row(22, 21, 39), std::string(39, ' '));
  EXPECT_EQ(s.job.northing[1], 0.0);  // nothing stored on the way back
}

TEST(Traverse, DescriptionsOfTheStartAndOfACourse) {
  Session s;
  s.run(
      "{Alt-D}C{F1}1{Enter}5000{Enter}5000{Enter}{Screen}MON{Enter}"
      "1{Enter}0{Enter}100{Enter}{Screen}IP{Enter}2{Enter}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Enter Desc.: ████████████"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Horiz Distance: 100        Enter Desc.: ████████████"));
  EXPECT_EQ(s.job.description[1], "MON");
  EXPECT_EQ(s.job.description[2], "IP");
  EXPECT_EQ(s.row(19, 67, 2), "IP");
}

TEST(Traverse, EscSteppingBackThroughACourse) {
  Session s;
  s.run(std::string(kStartAtOne) + "1{Enter}45{Enter}100{Enter}{Esc}");
  // Esc at the next point: row 24 cleared, the distance asked again.
  EXPECT_EQ(s.row(24, 1, 21), std::string(21, ' '));
  EXPECT_EQ(s.row(23, 1, 25), "Horiz Distance: █████████");
  s.run("{Esc}");  // a new start of the suite: F1 again
  Session t;
  t.run(std::string(kStartAtOne) + "1{Enter}45{Enter}100{Enter}{Esc}{Esc}");
  EXPECT_EQ(t.row(23, 1, 26), std::string(26, ' '));
  EXPECT_EQ(t.row(22, 22, 15), "Angle: ████████");
  Session u;
  u.run(std::string(kStartAtOne) + "1{Enter}45{Enter}100{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(u.row(22, 1, 19), "Enter Angle Code: █");
  // Esc at the code prompt ends the traverse; the occupied point is the last one stored.
  Session v;
  v.run(std::string(kStartAtOne) + "{Esc}");
  EXPECT_EQ(v.job.mode_name, "SELECT        ");
  EXPECT_EQ(v.job.occupied, 1);
  EXPECT_EQ(v.row(22, 1, 28), "Select COGO function        ");
  EXPECT_EQ(v.row(25, 60, 20), "MODE: SELECT        ");
  EXPECT_EQ(v.job.northing[2], 0.0);
}

TEST(Traverse, EscAtTheStartPutsBackTheOccupiedPoint) {
  Session s;
  s.job.northing[7] = 100;
  s.job.easting[7] = 100;
  s.job.occupied = 7;
  s.run("C{F1}9{Enter}{Esc}{Esc}");
  EXPECT_EQ(s.job.occupied, 7);
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
}

TEST(Traverse, ZeroAtTheStartNeedsAnOccupiedPoint) {
  Session s;
  s.run("C{F1}0");
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.row(21, 1, 59), std::string(59, ' '));  // a beep only, no message
  EXPECT_EQ(s.row(22, 1, 20), "Starting Point: ████");
  s.run("C{F1}+");
  EXPECT_EQ(s.beeps, 1);
}

TEST(Traverse, ZeroAtTheStartContinuesFromTheOccupiedPoint) {
  Session s;
  s.job.northing[4] = 1000;
  s.job.easting[4] = 2000;
  s.job.occupied = 4;
  s.job.start_line_pending = true;
  s.run("C{F1}01{Enter}0{Enter}10{Enter}5{Enter}");
  // The pending start line shows point 4 first.
  EXPECT_EQ(s.row(17, 2, 55), point_text(4, "N   1000.000, E   2000.000"));
  EXPECT_FALSE(s.job.start_line_pending);
  EXPECT_EQ(s.job.northing[5], 1010.0);
  EXPECT_EQ(s.job.easting[5], 2000.0);
}

TEST(Traverse, QuadrantBearingsAbove90AreRefused) {
  Session s;
  s.run(std::string(kStartAtOne) + "2{Enter}95{Enter}");
  EXPECT_EQ(s.row(21, 1, 27), "ANGLE > 90, PLEASE RE-ENTER");
  EXPECT_EQ(s.row(22, 22, 15), "Angle: ████████");
  EXPECT_EQ(s.beeps, 1);
  Session r;
  r.run(std::string(kStartAtOne) + "2{Enter}95{Enter}45{Enter}");
  EXPECT_EQ(r.row(21, 1, 27), std::string(27, ' '));
  EXPECT_EQ(r.row(23, 1, 25), "Horiz Distance: █████████");
  EXPECT_EQ(r.job.last_code, 2);
  EXPECT_EQ(r.job.last_bearing, 45.0);
  // Code 1 takes an azimuth above 90: 135 goes south-east, shown as NE 135.
  Session t;
  t.run(std::string(kStartAtOne) + "1{Enter}135{Enter}100{Enter}2{Enter}");
  EXPECT_EQ(t.row(18, 2, 28), "TRA   NE 135.0000    100.000");
  EXPECT_NEAR(t.job.northing[2], 5000 - 70.710678, 1e-5);
  EXPECT_NEAR(t.job.easting[2], 5000 + 70.710678, 1e-5);
  EXPECT_EQ(t.job.last_code, 1);
  EXPECT_NEAR(t.job.last_azimuth, 135.0, 1e-9);
  // A negative bearing names no direction.
  Session u;
  u.run(std::string(kStartAtOne) + "1{Enter}-5{Enter}");
  EXPECT_EQ(u.row(21, 1, 26), "ANGLE < 0, PLEASE RE-ENTER");
}

TEST(Traverse, ZenithAngleReducesTheSlopeDistance) {
  Session s;
  s.run("{Alt-Z}" + std::string(kStartAtOne) +
        "1{Enter}0{Enter}{Screen}45{Enter}{Screen}100{Enter}2{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 22, "Angle: 0         Zen. Ang: ████████"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Slope Distance: █████████"));
  EXPECT_EQ(s.row(17, 2, 28), "      ZA  45.0000    100.000");
  EXPECT_EQ(s.row(18, 2, 28), "TRA   NE   0.0000     70.711");
  EXPECT_NEAR(s.job.northing[2], 5070.710678, 1e-5);
  EXPECT_NEAR(s.job.last_distance, 70.710678, 1e-6);
  // A zenith of 0 is a level sight, printed as 90.
  Session t;
  t.run("{Alt-Z}" + std::string(kStartAtOne) + "1{Enter}0{Enter}0{Enter}100{Enter}2{Enter}");
  EXPECT_EQ(t.row(17, 2, 28), "      ZA  90.0000    100.000");
  EXPECT_EQ(t.job.northing[2], 5100.0);
  // Esc at the slope distance goes back to the zenith, Esc there to the angle.
  Session u;
  u.run("{Alt-Z}" + std::string(kStartAtOne) + "1{Enter}0{Enter}45{Enter}{Esc}");
  EXPECT_EQ(u.row(22, 39, 18), "Zen. Ang: ████████");
  Session v;
  v.run("{Alt-Z}" + std::string(kStartAtOne) + "1{Enter}0{Enter}45{Enter}{Esc}{Esc}");
  EXPECT_EQ(v.row(22, 39, 20), std::string(20, ' '));
  EXPECT_EQ(v.row(22, 22, 15), "Angle: ████████");
}

TEST(Traverse, DistanceZeroOnlyTurns) {
  Session s;
  s.run(std::string(kStartAtOne) + "1{Enter}45{Enter}0{Enter}");
  // No next-point prompt: straight back to the code prompt.
  EXPECT_EQ(s.row(22, 1, 19), "Enter Angle Code: █");
  EXPECT_EQ(s.row(24, 1, 21), std::string(21, ' '));
  EXPECT_EQ(s.row(18, 2, 28), "TRA   NE  45.0000      0.000");
  EXPECT_EQ(s.row(19, 2, 55), point_text(1, "N   5000.000, E   5000.000"));
  EXPECT_NEAR(s.job.last_azimuth, 45.0, 1e-9);
  // The next course with code 0 goes on in the new direction.
  s.run("C{F1}00100{Enter}2{Enter}");
  EXPECT_NEAR(s.job.northing[2], 5070.710678, 1e-5);
  EXPECT_NEAR(s.job.easting[2], 5070.710678, 1e-5);
}

TEST(Traverse, DistanceZeroKeepsTheDescriptionOfTheOccupiedPoint) {
  Session s;
  s.job.northing[1] = 5000;
  s.job.easting[1] = 5000;
  s.job.description[1] = "MON";
  s.run("{Alt-D}C{F1}1{Enter}1{Enter}45{Enter}0{Enter}");
  EXPECT_EQ(s.job.description[1], "MON");
}

TEST(Traverse, CodeZeroShowsAndReusesTheLastBearing) {
  Session s;
  s.run(std::string(kStartAtOne) + "4{Enter}30.15{Enter}100{Enter}2{Enter}0");
  EXPECT_EQ(s.row(22, 1, 35), "Enter Angle Code: 4  Angle: 30.1500");
  s.run("C{F1}0{Enter}0100{Enter}3{Enter}");
  EXPECT_EQ(s.row(18, 2, 28), "TRA   NW  30.1500    100.000");
  const double dn = s.job.northing[3] - s.job.northing[2];
  const double de = s.job.easting[3] - s.job.easting[2];
  EXPECT_NEAR(std::atan2(-de, dn) * 180 / 3.141592654, 30.25, 1e-6);
}

TEST(Traverse, RecalledBearingFromTwoPoints) {
  Session s;
  s.job.northing[8] = 1000;
  s.job.easting[8] = 1000;
  s.job.northing[9] = 900;
  s.job.easting[9] = 1100;
  s.run(std::string(kStartAtOne) +
        "5{Enter}{Screen}8{Enter}{Screen}9{Enter}{Screen}50{Enter}2{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Recall Bearing FROM Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Recall Bearing FROM Point #: 8    TO Point #: ████"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Enter Angle Code: 2  Angle: 45.0000"));
  EXPECT_EQ(s.row(18, 2, 28), "TRA   SE  45.0000     50.000");
  EXPECT_NEAR(s.job.northing[2], 5000 - 35.355339, 1e-5);
  EXPECT_NEAR(s.job.easting[2], 5000 + 35.355339, 1e-5);
  // Esc at the recall goes back to the code prompt.
  Session t;
  t.run(std::string(kStartAtOne) + "5{Enter}{Esc}");
  EXPECT_EQ(t.row(22, 1, 19), "Enter Angle Code: █");
}

TEST(Traverse, PlusTakesTheNextNumberAndMovesOnPastExistingPoints) {
  Session s;
  s.job.northing[2] = s.job.northing[3] = 1;
  s.run(std::string(kStartAtOne) + "1{Enter}0{Enter}100{Enter}+{Screen}N+N+{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Next Point #: 2 "));
  EXPECT_TRUE(s.shot(0).shows(21, 1, "OVERWRITE EXIST. POINT (Y/N)? █"));
  // The third "+" took 4 and the course is stored: the code prompt is back.
  EXPECT_EQ(s.row(24, 1, 18), std::string(18, ' '));
  EXPECT_EQ(s.row(19, 2, 55), point_text(4, "N   5100.000, E   5000.000"));
  EXPECT_EQ(s.job.northing[2], 1.0);
  EXPECT_EQ(s.job.northing[3], 1.0);
  EXPECT_EQ(s.job.northing[4], 5100.0);
  EXPECT_EQ(s.job.occupied, 4);
}

TEST(Traverse, EscAtTheNextPointPutsBackTheOccupiedPoint) {
  Session s;
  s.job.northing[2] = 1;
  s.run(std::string(kStartAtOne) + "1{Enter}0{Enter}100{Enter}+N{Esc}{Esc}{Esc}{Esc}");
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
}

TEST(Traverse, OverwriteYesReplacesAnExistingPoint) {
  Session s;
  s.job.northing[2] = 1;
  s.job.easting[2] = 1;
  s.run(std::string(kStartAtOne) + "1{Enter}0{Enter}100{Enter}2{Enter}Y");
  EXPECT_EQ(s.job.northing[2], 5100.0);
  EXPECT_EQ(s.row(21, 1, 59), std::string(59, ' '));
}

TEST(Traverse, PlusPastMaxptIsRefused) {
  Session s(20);
  s.run("C{F1}20{Enter}5000{Enter}5000{Enter}1{Enter}0{Enter}100{Enter}+");
  EXPECT_EQ(s.row(21, 1, 24), "CANNOT USE POINT # > 20 ");
  EXPECT_EQ(s.row(24, 1, 18), "Next Point #: ████");
  EXPECT_EQ(s.job.occupied, 20);
}

TEST(Traverse, ClosedSquareAreaInBothDirections) {
  // Clockwise: N, E, S, W, closing on point 1 again after the overwrite question.
  Session cw;
  cw.run(std::string(kStartAtOne) +
         "1{Enter}0{Enter}100{Enter}2{Enter}1{Enter}90{Enter}100{Enter}3{Enter}"
         "2{Enter}0{Enter}100{Enter}4{Enter}3{Enter}90{Enter}100{Enter}1{Enter}Y");
  EXPECT_NEAR(cw.job.area, -10000.0, 0.001);
  EXPECT_NEAR(cw.job.northing[1], 5000.0, 1e-6);
  EXPECT_NEAR(cw.job.easting[1], 5000.0, 1e-6);
  cw.run("C{F4}");
  EXPECT_EQ(cw.row(19, 12, 38), "AREA =    10000.0 S.F.,    0.230 ACRES");
  EXPECT_EQ(cw.job.area, 0.0);
  // Counter-clockwise: N, W, S, E.
  Session ccw;
  ccw.run(std::string(kStartAtOne) +
          "1{Enter}0{Enter}100{Enter}2{Enter}4{Enter}90{Enter}100{Enter}3{Enter}"
          "2{Enter}0{Enter}100{Enter}4{Enter}1{Enter}90{Enter}100{Enter}5{Enter}");
  EXPECT_NEAR(ccw.job.area, 10000.0, 0.001);
  ccw.run("C{F4}");
  EXPECT_EQ(ccw.row(19, 12, 38), "AREA =    10000.0 S.F.,    0.230 ACRES");
}

TEST(Traverse, AreaKeyWorksAtAPromptAndThePromptGoesOn) {
  Session s;
  s.job.area = -43560.0;
  s.run(std::string(kStartAtOne) + "1{Enter}0{Enter}1{F4}{Screen}00{Enter}2{Enter}");
  // F4 wrote the area into the work area; the distance field kept its "1" and took "00".
  EXPECT_TRUE(s.shot(0).shows(19, 12, "AREA =    43560.0 S.F.,    1.000 ACRES"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Horiz Distance: 1████████"));
  EXPECT_EQ(s.row(17, 12, 38), "AREA =    43560.0 S.F.,    1.000 ACRES");
  EXPECT_EQ(s.job.northing[2], 5100.0);
  // The accumulator started afresh at F4 and holds only the course after it.
  EXPECT_NEAR(s.job.area, 100.0 * 5000.0, 1e-6);
  // Other function keys do nothing inside the traverse.
  Session t;
  t.run(std::string(kStartAtOne) + "{F2}{F3}{Screen}");
  EXPECT_EQ(t.shot(-1).row(25, 60, 20), "MODE: TRAVERSE      ");
  EXPECT_EQ(t.row(22, 1, 19), "Enter Angle Code: █");
  EXPECT_EQ(t.tones, 2);
}

TEST(Traverse, CurveToTheLeft) {
  Session s;
  s.run("{Alt-L}" + std::string(kStartAtOne) +
        "1{Enter}0{Enter}100{Enter}2{Enter}-{Enter}{Screen}-90{Enter}{Screen}"
        "100{Enter}{Screen}3{Enter}{Screen}4{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Angle Code: -  Delta: █████████"));
  EXPECT_TRUE(s.shot(0).shows(23, 22, "(- for curve left)"));
  EXPECT_TRUE(s.shot(1).shows(22, 22, "Delta: -90        Radius: ████████"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Radius Point #: ████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Radius Point #: 3    E.C. Point #: ████"));
  // PC 2 (5100, 5000), back tangent north: EC 100 north and 100 west, RP 100 west.
  EXPECT_NEAR(s.job.northing[4], 5200.0, 1e-6);
  EXPECT_NEAR(s.job.easting[4], 4900.0, 1e-6);
  EXPECT_NEAR(s.job.northing[3], 5100.0, 1e-6);
  EXPECT_NEAR(s.job.easting[3], 4900.0, 1e-6);
  EXPECT_EQ(s.row(16, 2, 56), "TRA CURVE: DELTA= 90.0000  TO THE LEFT, RADIUS=  100.000");
  EXPECT_EQ(s.row(17, 13, 45), "ARC=  157.080, TAN=  100.000, CHORD=  141.421");
  EXPECT_EQ(s.row(18, 2, 55), point_text(3, "N   5100.000, E   4900.000", "Radius Point"));
  EXPECT_EQ(s.row(19, 2, 55), point_text(4, "N   5200.000, E   4900.000", "End Curve"));
  EXPECT_EQ(s.job.occupied, 4);
  EXPECT_EQ(s.job.last_code, 3);
  EXPECT_NEAR(s.job.last_bearing, 90.0, 1e-9);
  EXPECT_NEAR(s.job.last_azimuth, 270.0, 1e-9);
  // Curve record and line list: 1, 2, then -1 and the EC; RP and EC point lines add nothing.
  EXPECT_EQ(s.job.next_curve, 2);
  EXPECT_EQ(s.job.curve_pc[1], 2);
  EXPECT_EQ(s.job.curve_rp[1], 3);
  EXPECT_EQ(s.job.curve_ec[1], 4);
  EXPECT_EQ(s.job.next_line, 5);
  EXPECT_EQ(s.job.lines[1], 1);
  EXPECT_EQ(s.job.lines[2], 2);
  EXPECT_EQ(s.job.lines[3], -1);
  EXPECT_EQ(s.job.lines[4], 4);
  // A following course with code 0 goes on along the ahead tangent (due west).
  s.run("C{F1}00{Enter}50{Enter}5{Enter}");
  EXPECT_NEAR(s.job.northing[5], 5200.0, 1e-6);
  EXPECT_NEAR(s.job.easting[5], 4850.0, 1e-6);
}

TEST(Traverse, CurvePlusNumbersAndDescriptions) {
  Session s;
  s.run(
      "{Alt-D}C{F1}1{Enter}5000{Enter}5000{Enter} -{Enter}-90{Enter}100{Enter}+{Screen}+{Screen}"
      "{Enter}");
  // A blank as the first key of the start description leaves it empty.
  EXPECT_EQ(s.job.description[1], "");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Radius Point #: 2 "));
  // The E.C. number is shown at column 37.
  EXPECT_TRUE(s.shot(1).shows(23, 22, "E.C. Point #: + 3 "));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Enter Desc.(EC): ████████████"));
  EXPECT_EQ(s.job.description[2], "RP");
  EXPECT_EQ(s.job.description[3], "EC");
  EXPECT_EQ(s.job.occupied, 3);
  // With LINES off no curve record is made and the line list stays empty.
  EXPECT_EQ(s.job.next_curve, 1);
  EXPECT_EQ(s.job.next_line, 1);
}

TEST(Traverse, CurveEscSteps) {
  const std::string to_curve = std::string(kStartAtOne) + "-{Enter}";
  Session r;
  r.run(to_curve + "{Esc}");
  EXPECT_EQ(r.row(22, 1, 19), "Enter Angle Code: █");
  Session s;
  s.run(to_curve + "90{Enter}{Esc}");
  EXPECT_EQ(s.row(22, 40, 20), std::string(20, ' '));
  EXPECT_EQ(s.row(22, 22, 16), "Delta: █████████");
  Session u;
  u.run(to_curve + "90{Enter}100{Enter}{Esc}");
  EXPECT_EQ(u.row(23, 1, 21), std::string(21, ' '));
  EXPECT_EQ(u.row(22, 40, 16), "Radius: ████████");
  Session v;
  v.run(to_curve + "90{Enter}100{Enter}7{Enter}{Esc}");
  EXPECT_EQ(v.row(23, 22, 21), std::string(21, ' '));
  EXPECT_EQ(v.row(23, 1, 20), "Radius Point #: ████");
  // Nothing was stored by the abandoned curve, and the PC is the occupied point again.
  EXPECT_EQ(v.job.northing[7], 0.0);
  v.run("C{F1}0-{Enter}90{Enter}100{Enter}+{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}");
  EXPECT_EQ(v.job.occupied, 1);
  // A radius of zero or below is asked again.
  Session t;
  t.run(to_curve + "90{Enter}-5{Enter}");
  EXPECT_EQ(t.row(21, 1, 28), "RADIUS <= 0, PLEASE RE-ENTER");
  EXPECT_EQ(t.row(22, 40, 16), "Radius: ████████");
}

// A refused radius's message stands until a radius is taken: past Esc back to the delta and a
// second refusal, gone once the radius point is asked.
TEST(Traverse, RefusedRadiusMessageStaysUntilARadiusIsTaken) {
  const std::string refused = std::string(kStartAtOne) + "-{Enter}90{Enter}0{Enter}";
  const std::string message = "RADIUS <= 0, PLEASE RE-ENTER";
  struct Case {
    const char* keys;
    const std::string row21;
    int beeps;
  };
  const Case cases[] = {
      {"{Esc}", message, 1},
      {"-5{Enter}", message, 2},
      {"{Esc}90{Enter}", message, 1},
      {"100{Enter}", std::string(message.size(), ' '), 1},
  };
  for (const Case& c : cases) {
    Session s;
    s.run(refused + c.keys + "{Screen}");
    EXPECT_EQ(s.shot(0).row(21, 1, 28), c.row21) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
  }
}

TEST(Traverse, FullCurveTableStillBreaksThePolylineAtTheCurve) {
  // No record is added past 199 curves, but the straight run must still stop at the PC:
  // otherwise the PC would be drawn joined to the point after the end of the curve.
  Session s;
  s.run("{Alt-L}");  // the first start empties the tables
  s.job.next_curve = 200;
  s.run(std::string(kStartAtOne) +
        "-{Enter}90{Enter}100{Enter}2{Enter}3{Enter}0{Enter}50{Enter}4{Enter}");
  EXPECT_EQ(s.job.next_curve, 200);
  EXPECT_EQ(s.job.curve_pc[199], 0);
  EXPECT_EQ(s.job.next_line, 5);
  EXPECT_EQ(s.job.lines[1], 1);
  EXPECT_EQ(s.job.lines[2], -1);
  EXPECT_EQ(s.job.lines[3], 3);
  EXPECT_EQ(s.job.lines[4], 4);
}

TEST(Traverse, CurvePointsMayNotStandForEachOther) {
  // The radius point is stored after the end point: one number for both would leave the end
  // of the curve on the centre. Neither may the radius point take the PC's number.
  Session s;
  s.run(std::string(kStartAtOne) + "-{Enter}90{Enter}100{Enter}1{Enter}{Screen}3{Enter}3{Enter}");
  EXPECT_EQ(s.beeps, 2);
  EXPECT_EQ(s.shot(-1).row(21, 1, 59), std::string(59, ' '));  // no overwrite question
  EXPECT_EQ(s.shot(-1).row(23, 1, 20), "Radius Point #: ████");
  EXPECT_EQ(s.row(23, 22, 18), "E.C. Point #: ████");
  EXPECT_EQ(s.job.northing[3], 0.0);
  // Another number goes on as usual.
  Session t;
  t.run(std::string(kStartAtOne) + "-{Enter}90{Enter}100{Enter}1{Enter}3{Enter}3{Enter}4{Enter}");
  EXPECT_EQ(t.job.northing[1], 5000.0);
  EXPECT_NEAR(t.job.northing[3], 5000.0, 1e-6);  // the radius point, 100 east of the PC
  EXPECT_NEAR(t.job.easting[3], 5100.0, 1e-6);
  EXPECT_NEAR(t.job.northing[4], 5100.0, 1e-6);  // the end point
  EXPECT_NEAR(t.job.easting[4], 5100.0, 1e-6);
}

TEST(Traverse, ClosedTraverseWithACurveEnclosesTheAreaWorkedByHand) {
  // North 100 to 2; a right quarter curve of radius 100 (RP 3, EC 4); east 100 to 5; south
  // 200 to 6; west 200 to 7 on point 1. The figure is the 200 x 200 square less the corner
  // outside the quarter circle: 40000 - (10000 - 7853.98) = 37853.98.
  Session s;
  s.run(std::string(kStartAtOne) +
        "1{Enter}0{Enter}100{Enter}2{Enter}"
        "-{Enter}90{Enter}100{Enter}3{Enter}4{Enter}"
        "0100{Enter}5{Enter}"
        "2{Enter}0{Enter}200{Enter}6{Enter}"
        "3{Enter}90{Enter}200{Enter}7{Enter}");
  EXPECT_NEAR(s.job.northing[4], 5200.0, 1e-6);
  EXPECT_NEAR(s.job.easting[4], 5100.0, 1e-6);
  EXPECT_NEAR(s.job.northing[7], 5000.0, 1e-6);
  EXPECT_NEAR(s.job.easting[7], 5000.0, 1e-6);
  EXPECT_NEAR(s.job.area, -(40000.0 - (10000.0 - 7853.981634)), 0.001);
  s.run("C{F1}{F4}");
  EXPECT_EQ(s.row(19, 12, 38), "AREA =    37854.0 S.F.,    0.869 ACRES");
}

TEST(Traverse, InverseDirectionCarriesIntoTheTraverse) {
  Session s;
  s.job.northing[1] = 5000;
  s.job.easting[1] = 5000;
  s.job.northing[2] = 5100;
  s.job.easting[2] = 5100;
  // Inverse 1 to 2 (NE 45), then a traverse from 2 turning AR 90 from that direction.
  s.run("C{F2}1{Enter}2{Enter}{Esc}{Esc}{F1}2{Enter}7{Enter}90{Enter}100{Enter}3{Enter}");
  EXPECT_EQ(s.row(18, 2, 28), "TRA   NW  45.0000    100.000");
  EXPECT_NEAR(s.job.northing[3], 5100 + 70.710678, 1e-5);
  EXPECT_NEAR(s.job.easting[3], 5100 - 70.710678, 1e-5);
  EXPECT_NEAR(s.job.last_azimuth, 315.0, 1e-6);
}

TEST(Traverse, PrinterCopiesEveryResultLine) {
  Session s;
  s.run("{Alt-P} ");
  const std::string before = s.printed();
  s.job.printer_lines = 10;
  s.job.northing[1] = 5000;
  s.job.easting[1] = 5000;
  s.run("C{F1}1{Enter}7{Enter}90{Enter}100{Enter}2{Enter}");
  // An existing starting point prints an empty line first.
  EXPECT_EQ(s.printed().substr(before.size()),
            "\r\n"
            "      1    - - - - - - - - -  N   5000.000, E   5000.000          \r\n"
            "          AR  90.0000\r\n"
            "    TRA   SW  90.0000    100.000\r\n"
            "      2    - - - - - - - - -  N   5000.000, E   4900.000          \r\n");
  EXPECT_EQ(s.job.printer_lines, 15);
}

TEST(Traverse, LinesOnStartsANewPolylineAndJoinsThePoints) {
  Session s;
  s.job.northing[1] = 5000;
  s.job.easting[1] = 5000;
  s.job.occupied = 1;
  s.run("{Alt-L}C{F1}1{Enter}1{Enter}0{Enter}100{Enter}2{Enter}1{Enter}0{Enter}100{Enter}3{Enter}");
  EXPECT_EQ(s.job.next_line, 5);
  EXPECT_EQ(s.job.lines[1], -1);
  EXPECT_EQ(s.job.lines[2], 1);
  EXPECT_EQ(s.job.lines[3], 2);
  EXPECT_EQ(s.job.lines[4], 3);
}

}  // namespace
}  // namespace qv::test
