#include <gtest/gtest.h>

#include "points.hpp"
#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// The P.I. 1 at (1000, 1000); one street west to 2, the other north to 3.
void bend(Session& s) {
  s.run("");
  place(s.job, 1, 1000.0, 1000.0, 0.0f, "PI");
  place(s.job, 2, 1000.0, 900.0);
  place(s.job, 3, 1100.0, 1000.0);
  place(s.job, 4, 1000.0, 1100.0);  // east: 2 and 4 make a straight line
  s.job.occupied = 3;
}

// Corner radius 25, bulb radius 50, half width 20, from point 10.
const std::string kSizes = "10{Enter}25{Enter}50{Enter}20{Enter}";

TEST(Knuckle, PromptsStandAtTheirPlaces) {
  Session s;
  bend(s);
  s.run(
      "R{F9}{Screen}1{Enter}{Screen}2{Enter}{Screen}3{Enter}{Screen}10{Enter}{Screen}"
      "25{Enter}{Screen}50{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "P.I. Point: ████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: KNUCKLE       "));
  EXPECT_TRUE(s.shot(1).shows(22, 17, ", P.O.T. Back: ████"));
  EXPECT_TRUE(s.shot(2).shows(22, 36, ", P.O.T. Fore: ████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(4).shows(23, 30, "Corner Radius: ███████"));
  EXPECT_TRUE(s.shot(5).shows(24, 1, "Bulb Radius: ███████"));
  EXPECT_TRUE(s.shot(6).shows(24, 30, "Street (half) Width: ███████"));
}

TEST(Knuckle, NinePointsTheSameForEitherOrder) {
  for (const char* pots : {"2{Enter}3{Enter}", "3{Enter}2{Enter}"}) {
    Session s;
    bend(s);
    s.job.lines_on = true;
    s.job.description_on = true;
    s.run(std::string("R{F9}1{Enter}") + pots + kSizes + "{Screen}");
    // Bulb on the outside of the bend (south-east), the return on its inside (north-west).
    expect_at(s.job, 10, 1060.0, 1020.0);
    expect_at(s.job, 12, 1040.0, 1030.0);
    expect_at(s.job, 13, 970.0, 960.0);
    expect_at(s.job, 15, 980.0, 940.0);
    expect_at(s.job, 16, 1020.0, 955.0);
    expect_at(s.job, 17, 1045.0, 955.0);
    expect_at(s.job, 18, 1045.0, 980.0);
    EXPECT_EQ(s.job.northing[19], 0.0);
    // The two corners and the inside return are recorded; the bulb (196 degrees) is not.
    EXPECT_EQ(s.job.next_curve, 4) << pots;
    EXPECT_EQ(s.job.curve_pc[3], 16) << pots;
    EXPECT_EQ(s.job.curve_rp[3], 17) << pots;
    EXPECT_EQ(s.job.curve_ec[3], 18) << pots;
    EXPECT_EQ(s.job.description[1], "RP") << pots;
    EXPECT_EQ(s.job.description[16], "PC") << pots;
    EXPECT_EQ(s.job.occupied, 3) << pots;
    const Shown shot = s.shot(0);
    EXPECT_TRUE(area_row(shot, 7, 2, "    CURVE: DELTA=196.1537             , RADIUS=   50.000"));
    EXPECT_TRUE(shot.shows(9, 5, " 1     Radius Point       N   1000.000, E   1000.000"));
    EXPECT_TRUE(area_row(shot, 15, 5, " 16    BC Opposite Corner N   1020.000, E    955.000"));
    EXPECT_TRUE(area_row(shot, 16, 2, "    CURVE: DELTA= 90.0000             , RADIUS=   25.000"));
    EXPECT_TRUE(area_row(shot, 18, 5, " 17    Radius Point       N   1045.000, E    955.000"));
    EXPECT_TRUE(area_row(shot, 19, 5, " 18    End Curve          N   1045.000, E    980.000"));
  }
}

TEST(Knuckle, HeadingAndFirstCornerInTheLog) {
  Session s;
  bend(s);
  s.job.printer_on = true;
  s.job.header_pending = false;
  s.run("R{F9}1{Enter}2{Enter}3{Enter}" + kSizes);
  EXPECT_TRUE(s.prints({
      "",
      "   KNUCKLE",
      "      10   BC Corner          N   1060.000, E   1020.000          ",
      "        CURVE:  DELTA= 53.0748             , RADIUS=   25.000",
  }));
}

// A P.O.T. on the P.I. gives its street no direction: either one beeps and is asked again.
TEST(Knuckle, APotOnThePiIsAskedAgain) {
  struct Case {
    const char* keys;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"1{Enter}1{Enter}", 17, ", P.O.T. Back: ████"},
      {"1{Enter}2{Enter}1{Enter}", 36, ", P.O.T. Fore: ████"},
  };
  for (const Case& c : cases) {
    Session s;
    bend(s);
    s.run(std::string("R{F9}") + c.keys + "{Screen}");
    EXPECT_TRUE(s.shot(0).shows(22, 1, "P.I. Point: 1   ")) << c.keys;
    EXPECT_TRUE(s.shot(0).shows(22, c.col, c.prompt)) << c.keys;
    EXPECT_TRUE(s.shot(0).shows(21, 1, std::string(59, ' '))) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
  }
}

TEST(Knuckle, StraightLinesInEitherOrderAreRefused) {
  for (const char* pots : {"2{Enter}4{Enter}", "4{Enter}2{Enter}", "2{Enter}2{Enter}"}) {
    Session s;
    bend(s);
    s.run(std::string("R{F9}1{Enter}") + pots + "{Screen}");
    const Shown shot = s.shot(0);
    EXPECT_TRUE(shot.shows(21, 1, "STRAIGHT LINE, NO SOLUTION")) << pots;
    EXPECT_TRUE(shot.shows(22, 1, "P.I. Point: ████" + std::string(43, ' '))) << pots;
    EXPECT_EQ(s.beeps, 1) << pots;
    // The next answer clears the message.
    s.run(std::string("R{F9}1{Enter}") + pots + "1{Enter}{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(21, 1, std::string(59, ' '))) << pots;
  }
}

TEST(Knuckle, ABlockOverThePiIsRefused) {
  // The P.I. stays the bulb's radius point: a block over it would report and record the bulb
  // about a corner point.
  Session s;
  bend(s);
  s.run("R{F9}1{Enter}2{Enter}3{Enter}1{Enter}Y{Screen}" + kSizes);
  EXPECT_TRUE(s.shot(0).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(0).shows(21, 1, std::string(59, ' ')));
  EXPECT_EQ(s.beeps, 2);  // the block question's, then the refusal's
  // A block from 10 goes on, the P.I. where it was.
  EXPECT_EQ(s.job.northing[1], 1000.0);
  EXPECT_EQ(s.job.easting[1], 1000.0);
  EXPECT_NE(s.job.northing[18], 0.0);
}

TEST(Knuckle, RefusedSizes) {
  struct Case {
    const char* keys;
    int row, col;
    const char* message;
    const char* prompt;
  };
  const Case cases[] = {
      {"10{Enter}25{Enter}50{Enter}50{Enter}", 24, 30, "CANNOT BE > = BULB RADIUS",
       "Street (half) Width: █"},
      {"10{Enter}25{Enter}50{Enter}0{Enter}", 24, 30, "", "Street (half) Width: █"},
      {"95{Enter}", 23, 1, "CANNOT USE POINT # > 100 ", "First New Point #: █"},
      {"1{Enter}", 22, 1, "", ""},
  };
  for (const Case& c : cases) {
    Session s;
    bend(s);
    s.run(std::string("R{F9}1{Enter}2{Enter}3{Enter}") + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    if (!*c.prompt) {
      // A block over the given points asks first.
      EXPECT_TRUE(shot.shows(21, 1, "PTS BETWEEN 1 AND 9 WILL BE LOST, CONTINUE (Y/N)?█"));
      continue;
    }
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
  }
}

}  // namespace
}  // namespace qv::test
