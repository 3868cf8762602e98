// Rotate, translate and scale typed as keys: prompts, Esc steps, messages, the report on screen
// and printer, the moved points and the values left behind.
#include <gtest/gtest.h>

#include "core/plot.hpp"
#include "points.hpp"
#include "session.hpp"
#include "surv/work_rows.hpp"

namespace qv::test {
namespace {

// Axis 5 at (1000, 5000), target 6 100 east of it, point 7 100 north of the axis.
void figure(Session& s) {
  place(s.job, 5, 1000, 5000);
  place(s.job, 6, 1000, 5100);
  place(s.job, 7, 1100, 5000);
}

const std::string kBlank59(59, ' ');

TEST(RotateTranslate, AngleRightNinetyOnScreenPrinterAndJob) {
  Session s;
  s.run("");
  figure(s);
  s.job.printer_on = true;
  s.job.header_pending = false;
  s.job.printer_lines = 10;
  s.job.lines_on = true;
  s.job.plot[core::kPlotKept] = 3.0;
  s.job.elevation[7] = 12.5f;
  s.job.description[7] = "IPF";
  s.run("C{F10}5{Enter}7{Enter}7{Enter}90{Enter}6{Enter}1{Enter}7{Enter}{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(15, 2, 78), area_text("ROTATE/TRANSLATE Points 7 thru 7 "));
  EXPECT_EQ(s.shot(0).row(16, 2, 78),
            area_text("   Reference Bearing= NE  0.0000,  Rotation=  90.0000"));
  EXPECT_EQ(s.shot(0).row(17, 2, 78),
            area_text("   Translate Axis Point  5  to N   1000.000, E   5100.000"));
  EXPECT_EQ(s.shot(0).row(18, 2, 78), area_text("   Scale Factor =  1.0000000"));
  EXPECT_EQ(s.shot(0).row(19, 2, 78),
            area_text("    7     New Coordinates=   N   1000.000, E   5200.000   12.500 IPF"));
  EXPECT_EQ(s.printed(),
            "        ROTATE/TRANSLATE Points 7 thru 7 \r\n"
            "           Reference Bearing= NE  0.0000,  Rotation=  90.0000\r\n"
            "           Translate Axis Point  5  to N   1000.000, E   5100.000\r\n"
            "           Scale Factor =  1.0000000\r\n"
            "      7    New Coordinates=   N   1000.000, E   5200.000   12.500 IPF\r\n");
  EXPECT_EQ(s.job.printer_lines, 15);
  // Due north of the axis turns due east of the target; elevation and description stay.
  EXPECT_NEAR(s.job.northing[7], 1000.0, 1e-6);
  EXPECT_NEAR(s.job.easting[7], 5200.0, 1e-6);
  EXPECT_EQ(s.job.elevation[7], 12.5f);
  EXPECT_EQ(s.job.description[7], "IPF");
  // The last values: the inverse axis -> 7, azimuth rotated, distance scaled.
  EXPECT_EQ(s.job.last_code, 1);
  EXPECT_DOUBLE_EQ(s.job.last_bearing, 0.0);
  EXPECT_DOUBLE_EQ(s.job.last_azimuth, 90.0);
  EXPECT_DOUBLE_EQ(s.job.last_distance, 100.0);
  // The plot starts afresh; no line-list entries; the next range is asked.
  EXPECT_EQ(s.job.plot[core::kPlotKept], 0.0);
  EXPECT_EQ(s.job.next_line, 1);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Press <Esc> to quit, or" + std::string(36, ' ')));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Enter another range of point #'s" + std::string(27, ' ')));
  EXPECT_TRUE(s.shot(0).shows(24, 1, "First Point to be rotated: ████"));
}

TEST(RotateTranslate, RotationsByCode) {
  struct Case {
    const char* code;
    double n, e;
    const char* bearing_line;
  };
  const Case cases[] = {
      // AL 90: due west of the target.
      {"6{Enter}90{Enter}", 1000, 5000, "   Reference Bearing= NE  0.0000,  Rotation= -90.0000"},
      // The reference line (due north) given the bearing SE 45: turned 135 clockwise.
      {"2{Enter}45{Enter}", 929.289322, 5170.710678,
       "   Reference Bearing= NE  0.0000,  Rotation= 135.0000"},
      // The bearing NW 30 15: azimuth 329 45, so turned 329 45 clockwise (as good as 30 15
      // counter-clockwise).
      {"4{Enter}30.15{Enter}", 1086.383551, 5049.622602,
       "   Reference Bearing= NE  0.0000,  Rotation= 329.4500"},
      // A bearing recalled from 5 to 6 (due east): turned 90 clockwise.
      {"5{Enter}5{Enter}6{Enter}", 1000, 5200,
       "   Reference Bearing= NE  0.0000,  Rotation=  90.0000"},
  };
  for (const Case& c : cases) {
    Session s;
    figure(s);
    s.run(std::string("C{F10}5{Enter}7{Enter}") + c.code +
          "6{Enter}1{Enter}7{Enter}{Enter}{Screen}");
    EXPECT_NEAR(s.job.northing[7], c.n, 0.0005) << c.code;
    EXPECT_NEAR(s.job.easting[7], c.e, 0.0005) << c.code;
    EXPECT_EQ(s.shot(0).row(16, 2, 78), area_text(c.bearing_line)) << c.code;
  }
}

TEST(RotateTranslate, OwnBearingScaleOneAndTheAxisAsTargetChangeNothing) {
  Session s;
  figure(s);
  place(s.job, 8, 1234.567, 4321.987);
  s.run("C{F10}5{Enter}7{Enter}1{Enter}0{Enter}5{Enter}1{Enter}5{Enter}8{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(13, 2, 78),
            area_text("   Reference Bearing= NE  0.0000,  Rotation=   0.0000"));
  EXPECT_NEAR(s.job.northing[8], 1234.567, 1e-6);
  EXPECT_NEAR(s.job.easting[8], 4321.987, 1e-6);
  EXPECT_NEAR(s.job.northing[7], 1100.0, 1e-6);
  EXPECT_NEAR(s.job.easting[7], 5000.0, 1e-6);
}

TEST(RotateTranslate, RangeSkipsMissingPointsAndFurtherRangesKeepTheAxis) {
  // Target typed as coordinates; the first range moves the axis itself (and skips 6's empty
  // neighbours), the second still turns about where the axis was.
  Session s;
  place(s.job, 5, 1000, 5000);
  place(s.job, 7, 1100, 5000);
  place(s.job, 9, 1000, 5100);
  s.run(
      "C{F10}5{Enter}7{Enter}7{Enter}90{Enter}20{Enter}{Screen}2000{Enter}6000{Enter}"
      "1{Enter}5{Enter}6{Enter}7{Enter}9{Enter}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Does not exist, Enter Northing: "));
  EXPECT_NEAR(s.job.northing[5], 2000.0, 1e-6);
  EXPECT_NEAR(s.job.easting[5], 6000.0, 1e-6);
  EXPECT_EQ(s.job.northing[6], 0.0);  // not created
  EXPECT_NEAR(s.job.northing[7], 2000.0, 1e-6);
  EXPECT_NEAR(s.job.easting[7], 6100.0, 1e-6);
  // 9, due east of the old axis, turns due south of the target.
  EXPECT_NEAR(s.job.northing[9], 1900.0, 1e-6);
  EXPECT_NEAR(s.job.easting[9], 6000.0, 1e-6);
  // Esc at the first point: the occupied point's coordinates become current.
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
}

TEST(RotateTranslate, ScaleFactorQuestionsAndRefusals) {
  struct Case {
    const char* keys;
    double scale;  // 0: refused for good
    int beeps;
    const char* message;
  };
  const Case cases[] = {
      {"2{Enter}", 2.0, 0, ""},  // exactly 2: no question
      {"2.0001{Enter}{Screen}Y", 2.0001, 1, "SCALE FACTOR > 2, ARE YOU SURE (Y/N)? █"},
      {"3{Enter}{Screen}N1.5{Enter}", 1.5, 1, "SCALE FACTOR > 2, ARE YOU SURE (Y/N)? █"},
      {"3{Enter}{Screen}{Esc}1.5{Enter}", 1.5, 1, "SCALE FACTOR > 2, ARE YOU SURE (Y/N)? █"},
      {"0{Enter}{Screen}1.5{Enter}", 1.5, 1, "SCALE FACTOR <= 0, PLEASE RE-ENTER"},
      {"-.5{Enter}{Screen}1.5{Enter}", 1.5, 1, "SCALE FACTOR <= 0, PLEASE RE-ENTER"},
  };
  for (const Case& c : cases) {
    Session s;
    figure(s);
    s.run(std::string("C{F10}5{Enter}7{Enter}7{Enter}0{Enter}5{Enter}") + c.keys +
          "7{Enter}{Enter}");
    EXPECT_NEAR(s.job.northing[7], 1000.0 + 100.0 * c.scale, 1e-6) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
    if (c.beeps) {
      EXPECT_TRUE(s.shot(0).shows(21, 1, c.message)) << c.keys;
    }
  }
}

TEST(RotateTranslate, PromptsAndTheirMessages) {
  Session s;
  figure(s);
  s.run(
      "C{F10}9{Enter}{Screen}5{Enter}{Screen}9{Enter}{Screen}7{Enter}{Screen}0-{Enter}8{Enter}{"
      "Screen}"
      "7{Enter}{Screen}90{Enter}{Screen}6{Enter}{Screen}1{Enter}{Screen}7{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "POINT DOES NOT EXIST,  "));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Enter AXIS Point #:  5       Reference Point #: ████"));
  EXPECT_TRUE(s.shot(2).shows(21, 30, "POINT DOES NOT EXIST,  "));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Enter Angle Code: █"));
  EXPECT_TRUE(s.shot(4).shows(23, 1, "Enter Angle Code: █"));  // 0, - and 8 refused
  EXPECT_TRUE(s.shot(5).shows(23, 1, "Enter Angle Code: 7          Angle: ███████"));
  EXPECT_TRUE(s.shot(6).shows(22, 1, "Angle Code:  7 , Angle:  90.0000"));
  EXPECT_TRUE(s.shot(6).shows(23, 1, "Translate to Point #: ████"));
  EXPECT_TRUE(s.shot(7).shows(22, 1, "Translate to N   1000.000, E   5100.000"));
  EXPECT_TRUE(s.shot(7).shows(23, 1, "Enter Scale Factor: █████████"));
  EXPECT_TRUE(s.shot(8).shows(24, 1, "First Point to be rotated: ████"));
  EXPECT_TRUE(s.shot(9).shows(24, 1, "First Point to be rotated: 7     Last Point (   7): ████"));
  EXPECT_EQ(s.beeps, 5);  // two missing points, three refused codes
}

TEST(RotateTranslate, ZeroTakesTheOccupiedPointAndEscAtARecallAsksTheCodeAgain) {
  Session s;
  figure(s);
  s.job.occupied = 7;
  s.run(
      "C{F10}5{Enter}7{Enter}5{Enter}{Esc}{Screen}7{Enter}90{Enter}6{Enter}1{Enter}0{Screen}0"
      "{Screen}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Enter Angle Code: █"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "First Point to be rotated: 7     Last Point (   7): ████"));
  EXPECT_NEAR(s.job.northing[7], 1000.0, 1e-6);
  EXPECT_NEAR(s.job.easting[7], 5200.0, 1e-6);
  EXPECT_TRUE(s.shot(2).shows(24, 1, "First Point to be rotated: ████"));
}

TEST(RotateTranslate, EscAtTheRangeStepsBackThenLeaves) {
  Session s;
  figure(s);
  s.job.occupied = 6;
  s.job.current_n = 1.0;
  s.run("C{F10}5{Enter}7{Enter}7{Enter}90{Enter}6{Enter}1{Enter}7{Enter}{Esc}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "First Point to be rotated: ████" + std::string(28, ' ')));
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
  EXPECT_EQ(s.row(24, 1, 59), kBlank59);
  // Leaving puts the occupied point's coordinates into the current position.
  EXPECT_EQ(s.job.occupied, 6);
  EXPECT_EQ(s.job.current_n, 1000.0);
  EXPECT_EQ(s.job.current_e, 5100.0);
  EXPECT_NEAR(s.job.northing[7], 1100.0, 1e-9);  // nothing moved
}

TEST(RotateTranslate, EscStepsBackThroughTheParameters) {
  Session s;
  figure(s);
  // Scale -> translate -> code; typed target: easting -> northing -> translate; then code ->
  // reference -> axis -> leave.
  s.run(
      "C{F10}5{Enter}7{Enter}7{Enter}90{Enter}6{Enter}{Esc}{Screen}{Esc}{Screen}7{Enter}90{Enter}"
      "9{Enter}{Screen}100{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}"
      "{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Angle Code:  7 , Angle:  90.0000"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Translate to Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, kBlank59));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Enter Angle Code: █"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Does not exist, Enter Northing: ███████████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Does not exist, Enter Northing: ███████████"));
  EXPECT_TRUE(s.shot(4).shows(23, 1, "Translate to Point #: ████"));
  EXPECT_TRUE(s.shot(5).shows(23, 1, "Enter Angle Code: █"));
  EXPECT_TRUE(s.shot(6).shows(22, 1, "Enter AXIS Point #:  5       Reference Point #: ████"));
  EXPECT_TRUE(s.shot(7).shows(22, 1, "Enter AXIS Point #: ████" + std::string(35, ' ')));
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
  EXPECT_NEAR(s.job.northing[7], 1100.0, 1e-9);
}

TEST(RotateTranslate, TypedTargetShowsTheEastingOverTheNorthing) {
  Session s;
  figure(s);
  s.run("C{F10}5{Enter}7{Enter}7{Enter}90{Enter}9{Enter}2000{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Does not exist, Enter  Easting: ███████████"));
}

TEST(RotateTranslate, ModeNameOnlyInTheFirstStatusLine) {
  // The status line drawn on entry names the function; redrawn later (by a toggle) it shows
  // the idle mode.
  Session s;
  figure(s);
  s.run("C{F10}{Screen}{Alt-Z}{Screen}5{Enter}");
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: ROTATE/TRANS. "));
  EXPECT_TRUE(s.shot(1).shows(25, 60, "MODE: SELECT        "));
  EXPECT_TRUE(s.shot(1).shows(24, 60, "ZENITH : ON "));
  EXPECT_EQ(s.row(22, 30, 19), "Reference Point #: ");
}

// The rotation's code by the answers no other test gives: 9 refused, Esc at the angle, a
// recalled bearing from a point that does not exist, a quadrant's angle prompt.
TEST(RotateTranslate, TheRotationCodesRefusedAndSteppedBack) {
  struct Case {
    const char* keys;
    int row;
    int col;
    std::string text;
    int beeps;
  };
  const Case cases[] = {
      {"9{Enter}{Screen}", 23, 1, "Enter Angle Code: █", 1},
      {"6{Enter}{Esc}{Screen}", 23, 1, "Enter Angle Code: █" + std::string(40, ' '), 0},
      {"5{Enter}9{Enter}{Screen}", 21, 1, "POINT DOES NOT EXIST,  ", 1},
      {"3{Enter}{Screen}", 23, 1, "Enter Angle Code: 3          Angle: ███████", 0},
      {"3{Enter}45{Enter}{Screen}", 22, 1, "Angle Code:  3 , Angle:  45.0000", 0},
  };
  for (const Case& c : cases) {
    Session s;
    figure(s);
    s.run(std::string("C{F10}5{Enter}7{Enter}") + c.keys);
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
  }
}

}  // namespace
}  // namespace qv::test
