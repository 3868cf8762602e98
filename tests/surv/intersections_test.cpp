// The three intersections typed as keys: prompts, Esc steps, messages, and the report A - X - B
// on screen and printer.
#include <gtest/gtest.h>

#include <cmath>

#include "points.hpp"
#include "session.hpp"
#include "surv/work_rows.hpp"

namespace qv::test {
namespace {

// A at (1000, 1000), B at (1000, 1200); 5 and 6 elsewhere.
void corner(Session& s) {
  place(s.job, 1, 1000, 1000);
  place(s.job, 2, 1000, 1200);
  place(s.job, 5, 1300, 1000);
  place(s.job, 6, 1300, 1400);
}

// After a first start (which sets the printer off) the printer is on, its header printed.
void printer_on(Session& s) {
  s.run("");
  s.job.printer_on = true;
  s.job.header_pending = false;
  s.job.printer_lines = 10;
}

const std::string kBlank59(59, ' ');

TEST(BearingBearing, CornerOfASquareOnScreenPrinterAndJob) {
  Session s;
  corner(s);
  printer_on(s);
  s.job.area = 0.0;
  s.run("C{F6}1{Enter}3{Enter}2{Enter}1{Enter}45{Enter}2{Enter}45{Enter}");
  EXPECT_EQ(work_row(s, 15), work_text("    1     - - - - - - - - -  N   1000.000, E   1000.000"));
  EXPECT_EQ(work_row(s, 16), work_text("B-B   NE  45.0000    141.421"));
  EXPECT_EQ(work_row(s, 17), work_text("    3     - - - - - - - - -  N   1100.000, E   1100.000"));
  EXPECT_EQ(work_row(s, 18), work_text("B-B   SE  45.0000    141.421"));
  EXPECT_EQ(work_row(s, 19), work_text("    2     - - - - - - - - -  N   1000.000, E   1200.000"));
  EXPECT_EQ(s.printed(),
            "      1    - - - - - - - - -  N   1000.000, E   1000.000          \r\n"
            "    B-B   NE  45.0000    141.421\r\n"
            "      3    - - - - - - - - -  N   1100.000, E   1100.000          \r\n"
            "    B-B   SE  45.0000    141.421\r\n"
            "      2    - - - - - - - - -  N   1000.000, E   1200.000          \r\n");
  EXPECT_EQ(s.job.printer_lines, 15);
  EXPECT_NEAR(s.job.northing[3], 1100.0, 1e-6);
  EXPECT_NEAR(s.job.easting[3], 1100.0, 1e-6);
  // B is reached; the last values are those of X-B.
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_EQ(s.job.current_n, 1000.0);
  EXPECT_EQ(s.job.current_e, 1200.0);
  EXPECT_EQ(s.job.last_code, 2);
  EXPECT_DOUBLE_EQ(s.job.last_bearing, 45.0);
  EXPECT_DOUBLE_EQ(s.job.last_azimuth, 135.0);
  EXPECT_NEAR(s.job.last_distance, 141.421356, 1e-6);
  // A-X-B and the closing course B-A (which adds nothing) enclose 10000, clockwise.
  EXPECT_NEAR(s.job.area, -10000.0, 1e-3);
  // Rows 21-23 are cleared on the way out; no line-list entry was made.
  EXPECT_EQ(s.row(21, 1, 59), kBlank59);
  EXPECT_EQ(s.row(23, 1, 59), kBlank59);
  EXPECT_EQ(s.job.next_line, 1);
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
}

TEST(BearingBearing, PromptsStandWhereTheyShould) {
  Session s;
  corner(s);
  s.run("C{F6}{Screen}1{Enter}{Screen}3{Enter}{Screen}2{Enter}{Screen}1{Enter}45{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Inter. FROM Point: ████"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Inter. FROM Point: 1    THRU Point: ████"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Inter. FROM Point: 1    THRU Point: 3    TO Point:████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Bearing FROM Point #: 1    Angle Code: █"));
  EXPECT_EQ(s.row(23, 1, 40), "Bearing FROM Point #: 3    Angle Code: █");
  EXPECT_EQ(s.row(22, 1, 54), "Inter. FROM Point: 1    THRU Point: 3    TO Point: 2  ");
}

TEST(BearingBearing, AreaKeyAtAPromptReportsTheFigureSoFar) {
  // The triangle A-X-B of the corner case closes along B-A (which adds nothing): F4 at the
  // first prompt of the next intersection reports its 10000 square feet there.
  Session s;
  corner(s);
  s.job.area = 0.0;
  s.run("C{F6}1{Enter}3{Enter}2{Enter}1{Enter}45{Enter}2{Enter}45{Enter}{F7}{F4}{Screen}");
  EXPECT_EQ(s.shot(0).row(19, 2, 78),
            area_text("          AREA =    10000.0 S.F.,    0.230 ACRES"));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Inter. FROM Point: ████"));
  EXPECT_EQ(s.job.area, 0.0);
}

TEST(BearingBearing, ZeroForAPrintsNoLineOfA) {
  Session s;
  corner(s);
  s.job.occupied = 1;
  s.run("C{F6}0{Screen}3{Enter}2{Enter}1{Enter}45{Enter}2{Enter}45{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Inter. FROM Point: 1    THRU"));
  EXPECT_EQ(work_row(s, 16), work_text("B-B   NE  45.0000    141.421"));
  EXPECT_EQ(work_row(s, 15), std::string(56, ' '));
  // With the start-line flag set, "0" writes A's line once.
  Session t;
  corner(t);
  t.job.occupied = 1;
  t.job.start_line_pending = true;
  t.run("C{F6}0{Screen}3{Enter}2{Enter}1{Enter}45{Enter}2{Enter}45{Enter}");
  EXPECT_EQ(work_row(t, 15), work_text("    1     - - - - - - - - -  N   1000.000, E   1000.000"));
  EXPECT_FALSE(t.job.start_line_pending);
}

TEST(BearingBearing, ParallelAndNotIntersectingLeadBackToTheFirstBearing) {
  struct Case {
    const char* bearings;
    const char* message;
  };
  const Case cases[] = {
      {"1{Enter}0{Enter}2{Enter}0{Enter}", "ERROR - BEARINGS CANNOT BE PARALLEL"},
      {"1{Enter}0{Enter}1{Enter}0{Enter}", "BEARINGS DO NOT INTERSECT"},    // equal
      {"3{Enter}45{Enter}2{Enter}45{Enter}", "BEARINGS DO NOT INTERSECT"},  // behind A
      {"1{Enter}45{Enter}4{Enter}45{Enter}", "BEARINGS DO NOT INTERSECT"},  // behind B
  };
  for (const Case& c : cases) {
    Session s;
    corner(s);
    s.run(std::string("C{F6}1{Enter}3{Enter}2{Enter}") + c.bearings + "{Screen}1{Enter}45{Enter}");
    EXPECT_TRUE(s.shot(0).shows(21, 1, c.message)) << c.bearings;
    EXPECT_EQ(s.beeps, 1) << c.bearings;
    EXPECT_TRUE(s.shot(0).shows(23, 1, "Bearing FROM Point #: 1    Angle Code: █")) << c.bearings;
    EXPECT_EQ(s.job.northing[3], 0.0) << c.bearings;  // nothing stored
    // The message stays until the next answer, then the second bearing is asked.
    EXPECT_EQ(s.row(21, 1, 59), kBlank59) << c.bearings;
    EXPECT_EQ(s.row(23, 1, 40), "Bearing FROM Point #: 3    Angle Code: █") << c.bearings;
  }
}

TEST(BearingBearing, RefusesTheMeetingBehindAWhoseDistanceHappensToAgree) {
  Session s;
  place(s.job, 1, 5600, 5000);
  place(s.job, 2, 5670, 4100);
  s.run("C{F6}1{Enter}3{Enter}2{Enter}1{Enter}90{Enter}4{Enter}85.2707{Enter}");
  EXPECT_EQ(s.row(21, 1, 25), "BEARINGS DO NOT INTERSECT");
  EXPECT_EQ(s.job.northing[3], 0.0);
}

TEST(BearingBearing, EscStepsBack) {
  Session s;
  corner(s);
  const std::string points = "C{F6}1{Enter}3{Enter}2{Enter}";
  // Esc at the second bearing asks the first again; Esc there goes to the point prompts.
  s.run(points + "1{Enter}45{Enter}{Esc}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Bearing FROM Point #: 1    Angle Code: █"));
  EXPECT_EQ(s.row(22, 1, 24), "Inter. FROM Point: ████ ");
  EXPECT_EQ(s.row(22, 25, 35), std::string(35, ' '));
  EXPECT_EQ(s.row(23, 1, 18), "(or <ESC> to quit)");
  // Esc at TO asks THRU again, at THRU asks FROM again, at FROM leaves.
  Session t;
  corner(t);
  t.job.occupied = 6;
  t.run("C{F6}1{Enter}3{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}");
  EXPECT_TRUE(t.shot(0).shows(22, 1, "Inter. FROM Point: 1    THRU Point: ████"));
  EXPECT_TRUE(t.shot(1).shows(22, 1, "Inter. FROM Point: ████"));
  // Esc at THRU blanks row 21 up to the status line, not into it.
  EXPECT_EQ(t.screens().find(std::string(60, ' ') + "CCUPIED PT:"), std::string::npos);
  EXPECT_EQ(t.row(22, 1, 28), "Select COGO function        ");
  EXPECT_EQ(t.job.occupied, 6);  // put back
  EXPECT_EQ(t.job.northing[3], 0.0);
}

TEST(IntersectionPoints, MessagesOfThePointPrompts) {
  // A missing: row 21, column 1.
  Session a;
  corner(a);
  a.run("C{F6}9{Enter}");
  EXPECT_EQ(a.row(21, 1, 23), "POINT DOES NOT EXIST,  ");
  // X existing: the overwrite question at column 25; N asks X again.
  Session x;
  corner(x);
  x.run("C{F6}1{Enter}5{Enter}{Screen}N");
  EXPECT_TRUE(x.shot(0).shows(21, 25, "OVERWRITE EXIST. POINT (Y/N)? █"));
  EXPECT_EQ(x.row(21, 1, 24), std::string(24, ' '));
  EXPECT_EQ(x.row(22, 25, 16), "THRU Point: ████");
  // "+" takes the number after A, shown at column 36.
  Session plus;
  corner(plus);
  plus.run("C{F6}1{Enter}+");
  EXPECT_EQ(plus.row(22, 25, 16), "THRU Point: 2   ");
  // "+" at MAXPT: the message at column 25.
  Session full(10);
  place(full.job, 10, 1000, 1000);
  full.run("C{F6}10{Enter}+");
  EXPECT_EQ(full.row(21, 25, 24), "CANNOT USE POINT # > 10 ");
  // "0" at THRU, X equal to A, and "0" or "+" at TO only beep.
  Session beeps;
  corner(beeps);
  beeps.run("C{F6}1{Enter}01{Enter}3{Enter}0+");
  EXPECT_EQ(beeps.beeps, 4);
  EXPECT_EQ(beeps.row(21, 1, 59), kBlank59);
  // B missing: "PT. DOESN'T EXIST" at column 41; Esc clears it and asks THRU again.
  Session b;
  corner(b);
  b.run("C{F6}1{Enter}3{Enter}9{Enter}{Screen}{Esc}");
  EXPECT_TRUE(b.shot(0).shows(21, 41, "PT. DOESN'T EXIST"));
  EXPECT_EQ(b.row(21, 1, 59), kBlank59);
  EXPECT_EQ(b.row(22, 41, 19), std::string(19, ' '));
  // B equal to an existing X beeps.
  Session same;
  corner(same);
  same.run("C{F6}1{Enter}5{Enter}Y5{Enter}");
  EXPECT_EQ(same.beeps, 2);  // the question, then the refusal
  EXPECT_EQ(same.row(22, 42, 13), "TO Point:████");
}

TEST(BearingDistance, BothCutsOfTheCircle) {
  // From A due east towards B, 50 from B: 150 or 250 from A.
  for (const char choice : {'1', '2'}) {
    Session s;
    corner(s);
    printer_on(s);
    s.run(std::string("C{F7}1{Enter}3{Enter}2{Enter}1{Enter}90{Enter}{Screen}50{Enter}{Screen}") +
          choice);
    EXPECT_TRUE(s.shot(0).shows(23, 1, "Distance FROM Point # 3 : █████████"));
    EXPECT_TRUE(s.shot(1).shows(23, 1, "Choose Dist.(1)=  150.000 or Dist.(2)=  250.000 : █"));
    const bool near = choice == '1';
    EXPECT_EQ(work_row(s, 16),
              work_text(near ? "B-D   NE  90.0000    150.000" : "B-D   NE  90.0000    250.000"));
    EXPECT_EQ(work_row(s, 17),
              work_text(near ? "    3     - - - - - - - - -  N   1000.000, E   1150.000"
                             : "    3     - - - - - - - - -  N   1000.000, E   1250.000"));
    EXPECT_EQ(work_row(s, 18),
              work_text(near ? "B-D   NE  90.0000     50.000" : "B-D   SW  90.0000     50.000"));
    EXPECT_EQ(work_row(s, 19),
              work_text("    2     - - - - - - - - -  N   1000.000, E   1200.000"));
    EXPECT_TRUE(
        s.prints({near ? "    B-D   NE  90.0000    150.000" : "    B-D   NE  90.0000    250.000"}));
    EXPECT_EQ(s.job.occupied, 2);
    EXPECT_EQ(s.job.current_e, 1200.0);
    EXPECT_DOUBLE_EQ(s.job.last_distance, 50.0);
    EXPECT_DOUBLE_EQ(s.job.last_azimuth, near ? 90.0 : 270.0);
  }
}

TEST(BearingDistance, InputErrorEscAndWrongKeys) {
  Session s;
  corner(s);
  // The line due north of A passes 200 from B: 150 is too short.
  s.run("C{F7}1{Enter}3{Enter}2{Enter}1{Enter}0{Enter}150{Enter}");
  EXPECT_EQ(s.row(21, 1, 11), "INPUT ERROR");
  EXPECT_EQ(s.row(23, 1, 40), "Bearing FROM Point #: 1    Angle Code: █");
  // Esc at the choice and at the distance go back to the bearing; other keys get the tone.
  Session t;
  corner(t);
  t.run(
      "C{F7}1{Enter}3{Enter}2{Enter}1{Enter}90{Enter}50{Enter}3x{Esc}{Screen}1{Enter}90{Enter}"
      "{Esc}{Screen}{Esc}");
  EXPECT_EQ(t.tones, 2);
  EXPECT_EQ(t.screens().find("Choose"), std::string::npos);
  EXPECT_TRUE(t.shot(0).shows(23, 1, "Bearing FROM Point #: 1    Angle Code: █"));
  EXPECT_EQ(t.row(22, 1, 24), "Inter. FROM Point: ████ ");
  EXPECT_EQ(t.job.northing[3], 0.0);
}

TEST(BearingDistance, AreaStartsFromTheTypedAWhereverTheLastCourseEnded) {
  // NE 45 from A, 200 from X to B: the far cut is X at (1200, 1200). A-X-B-A is a right
  // triangle of 20000, clockwise. The current easting left by something else plays no part.
  Session s;
  corner(s);
  s.job.current_e = -5000.0;
  s.job.area = 0.0;
  s.run("C{F7}1{Enter}3{Enter}2{Enter}1{Enter}45{Enter}200{Enter}2");
  EXPECT_NEAR(s.job.northing[3], 1200.0, 0.0005);
  EXPECT_NEAR(s.job.easting[3], 1200.0, 0.0005);
  EXPECT_NEAR(s.job.area, -20000.0, 1e-3);
}

TEST(DistanceDistance, RightAndLeftOfAThreeFourFiveTriangle) {
  // A at (1000, 1000), B 5 due east; AX 3, XB 4: the right angle at X.
  struct Case {
    char side;
    const char* x_line;
    const char *first, *second;
  };
  const Case cases[] = {
      {'R', "    3     - - - - - - - - -  N   1002.400, E   1001.800",
       "D-D   NE  36.5212      3.000", "D-D   SE  53.0748      4.000"},
      {'L', "    3     - - - - - - - - -  N    997.600, E   1001.800",
       "D-D   SE  36.5212      3.000", "D-D   NE  53.0748      4.000"},
  };
  for (const Case& c : cases) {
    Session s;
    place(s.job, 1, 1000, 1000);
    place(s.job, 2, 1000, 1005);
    printer_on(s);
    s.run(std::string("C{F8}1{Enter}3{Enter}2{Enter}3{Enter}4{Enter}{Screen}") + c.side);
    EXPECT_TRUE(s.shot(0).shows(23, 1, "Defl. at point #: 3  is right or left (R/L)? █"));
    EXPECT_EQ(work_row(s, 15),
              work_text("    1     - - - - - - - - -  N   1000.000, E   1000.000"));
    EXPECT_EQ(work_row(s, 16), work_text(c.first));
    EXPECT_EQ(work_row(s, 17), work_text(c.x_line));
    EXPECT_EQ(work_row(s, 18), work_text(c.second));
    EXPECT_EQ(work_row(s, 19),
              work_text("    2     - - - - - - - - -  N   1000.000, E   1005.000"));
    EXPECT_TRUE(s.prints({std::string("    ") + c.second}));
    EXPECT_EQ(s.job.occupied, 2);
    EXPECT_EQ(s.job.current_n, 1000.0);
    EXPECT_EQ(s.job.current_e, 1005.0);
    EXPECT_NEAR(s.job.last_distance, 4.0, 1e-9);
    // A-X-B-A: half of 3 x 4, clockwise when X lies left of A-B.
    EXPECT_NEAR(s.job.area, c.side == 'R' ? -6.0 : 6.0, 1e-9);
  }
}

TEST(DistanceDistance, OnTheLineInputErrorAndEscSteps) {
  Session line;
  place(line.job, 1, 1000, 1000);
  place(line.job, 2, 1000, 1005);
  line.run("C{F8}1{Enter}3{Enter}2{Enter}2{Enter}3{Enter}R");
  EXPECT_NEAR(line.job.northing[3], 1000.0, 1e-9);
  EXPECT_NEAR(line.job.easting[3], 1002.0, 1e-9);

  Session s;
  place(s.job, 1, 1000, 1000);
  place(s.job, 2, 1000, 1005);
  s.run("C{F8}1{Enter}3{Enter}2{Enter}2{Enter}2.99{Enter}");
  EXPECT_EQ(s.row(21, 1, 11), "INPUT ERROR");
  EXPECT_EQ(s.row(23, 1, 35), "Distance FROM Point # 1 : █████████");
  // Esc at R/L asks r2, at r2 asks r1, at r1 goes to the point prompts.
  s.run("C{F8}1{Enter}3{Enter}2{Enter}3{Enter}4{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Distance FROM Point # 3 : █████████"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Distance FROM Point # 1 : █████████"));
  EXPECT_EQ(s.row(22, 1, 24), "Inter. FROM Point: ████ ");
  EXPECT_EQ(s.job.northing[3], 0.0);
}

// The first bearing by each answer at its code, the second SE 45 (into B): where the point falls,
// and the code prompt asked again after a refusal or a step back.
TEST(BearingBearing, TheFirstBearingByEachCode) {
  struct Case {
    const char* first;
    double n, e;
    int beeps;
  };
  const Case cases[] = {
      {"1{Enter}45{Enter}", 1100, 1100, 0},
      {"0", 1100, 1100, 0},  // the last direction, NE 45
      {"5{Enter}1{Enter}7{Enter}", 1100, 1100, 0},
      // The recall's points are not tested: from (0, 0) to (0, 0) is due north.
      {"5{Enter}9{Enter}8{Enter}", 1200, 1000, 0},
      {"5{Enter}{Esc}{Screen}1{Enter}45{Enter}", 1100, 1100, 0},
      {"2{Enter}{Esc}{Screen}1{Enter}45{Enter}", 1100, 1100, 0},
      {"-{Enter}{Screen}1{Enter}45{Enter}", 1100, 1100, 1},
      {"9{Enter}{Screen}1{Enter}45{Enter}", 1100, 1100, 1},
  };
  for (const Case& c : cases) {
    Session s;
    corner(s);
    place(s.job, 7, 1100, 1100);
    s.job.last_code = 1;
    s.job.last_bearing = 45.0;
    s.run(std::string("C{F6}1{Enter}3{Enter}2{Enter}") + c.first + "2{Enter}45{Enter}");
    EXPECT_NEAR(s.job.northing[3], c.n, 1e-6) << c.first;
    EXPECT_NEAR(s.job.easting[3], c.e, 1e-6) << c.first;
    EXPECT_EQ(s.beeps, c.beeps) << c.first;
    if (s.shot_count() > 0) {
      EXPECT_TRUE(s.shot(0).shows(23, 1, "Bearing FROM Point #: 1    Angle Code: █    "))
          << c.first;
    }
  }
}

}  // namespace
}  // namespace qv::test
