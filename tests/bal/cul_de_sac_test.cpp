#include <gtest/gtest.h>

#include "points.hpp"
#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// The street ends at 1 (1000, 1000) and runs west to 2 (1000, 900); new points from 10.
void street(Session& s) {
  s.run("");
  place(s.job, 1, 1000.0, 1000.0, 0.0f, "CTR");
  place(s.job, 2, 1000.0, 900.0);
  s.job.occupied = 2;
}

// Corner radius 25, bulb radius 50, half width 20.
const std::string kSizes = "R{F8}1{Enter}2{Enter}10{Enter}25{Enter}50{Enter}20{Enter}";

TEST(CulDeSac, PromptsStandAtTheirPlaces) {
  Session s;
  street(s);
  s.job.occupied = 1;
  s.run(
      "R{F8}{Screen}0{Screen}2{Enter}{Screen}10{Enter}{Screen}25{Enter}{Screen}50{Enter}"
      "{Screen}20{Enter}{Screen}C{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Center Point #: ████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: CUL DE SAC    "));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Center Point #: 1   "));
  EXPECT_TRUE(s.shot(1).shows(22, 30, "P.O.T.: ████"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(3).shows(23, 30, "Corner Radius: ███████"));
  EXPECT_TRUE(s.shot(4).shows(24, 1, "Bulb Radius: ███████"));
  EXPECT_TRUE(s.shot(5).shows(24, 30, "Street (half) Width: ███████"));
  EXPECT_TRUE(s.shot(6).shows(25, 1, "Centered, Left offset, or Right offset (C/L/R)? █"));
}

TEST(CulDeSac, CentredBulbAboutTheCentrePoint) {
  Session s;
  street(s);
  s.job.lines_on = true;
  s.job.description_on = true;
  s.run(kSizes + "C{Screen}");
  expect_at(s.job, 10, 1020.0, 940.0);
  expect_at(s.job, 11, 1045.0, 940.0);
  expect_at(s.job, 12, 1030.0, 960.0);
  expect_at(s.job, 13, 970.0, 960.0);
  expect_at(s.job, 14, 955.0, 940.0);
  expect_at(s.job, 15, 980.0, 940.0);
  const char* const corner = "    CURVE: DELTA= 53.0748             , RADIUS=   25.000";
  const char* const corner_sizes = "ARC=   23.182, TAN=   12.500, CHORD=   22.361";
  expect_area(s.shot(0), 6,
              {
                  {2, "CENTERED CUL DE SAC"},
                  {5, " 10    BC Corner          N   1020.000, E    940.000"},
                  {2, corner},
                  {13, corner_sizes},
                  {5, " 11    Radius Point       N   1045.000, E    940.000"},
                  {5, " 12    End Curve          N   1030.000, E    960.000"},
                  {2, "    CURVE: DELTA=286.1537             , RADIUS=   50.000"},
                  {13, "ARC=  249.809, TAN=   37.500, CHORD=   60.000"},
                  {5, " 1     Radius Point       N   1000.000, E   1000.000"},
                  {5, " 13    End Curve          N    970.000, E    960.000"},
                  {2, corner},
                  {13, corner_sizes},
                  {5, " 14    Radius Point       N    955.000, E    940.000"},
                  {5, " 15    End Curve          N    980.000, E    940.000"},
              });
  // The bulb (delta above 180) is reported, not recorded.
  EXPECT_EQ(s.job.next_curve, 3);
  EXPECT_EQ(s.job.curve_pc[1], 10);
  EXPECT_EQ(s.job.curve_ec[1], 12);
  EXPECT_EQ(s.job.curve_pc[2], 13);
  EXPECT_EQ(s.job.curve_rp[2], 14);
  EXPECT_EQ(s.job.curve_ec[2], 15);
  // The centre point keeps its description.
  EXPECT_EQ(s.job.description[1], "CTR");
  EXPECT_EQ(s.job.description[12], "PC");
  EXPECT_EQ(s.job.description[14], "RP");
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Select ROAD function        "));
  EXPECT_TRUE(s.shot(0).shows(25, 1, std::string(59, ' ')));
}

TEST(CulDeSac, LeftAndRightOffsetBulbs) {
  struct Case {
    const char* key;
    const char* heading;
    double side;  // +1 north (left looking into the bulb), -1 south
  };
  const Case cases[] = {{"L", "LEFT OFFSET CUL DE SAC", 1.0},
                        {"R", "RIGHT OFFSET CUL DE SAC", -1.0}};
  for (const Case& c : cases) {
    Session s;
    street(s);
    s.job.lines_on = true;
    s.job.description_on = true;
    s.run(kSizes + c.key + "{Screen}");
    // The bulb centre 30 off the centre line; the corner on the far curb, 20 from the line; the
    // near curb runs straight into the bulb.
    expect_at(s.job, 10, 1000.0 + 20.0 * c.side, 926.5153077165046);
    expect_at(s.job, 11, 1000.0 + 45.0 * c.side, 926.5153077165046);
    expect_at(s.job, 12, 1000.0 + 40.0 * c.side, 951.0102051443364);
    expect_at(s.job, 13, 1000.0 + 30.0 * c.side, 1000.0);
    expect_at(s.job, 14, 1000.0 - 20.0 * c.side, 1000.0);
    EXPECT_EQ(s.job.northing[15], 0.0) << c.key;
    EXPECT_TRUE(area_row(s.shot(0), 10, 2, c.heading)) << c.key;
    EXPECT_TRUE(
        area_row(s.shot(0), 16, 2, "    CURVE: DELTA=258.2747             , RADIUS=   50.000"))
        << c.key;
    EXPECT_TRUE(s.shot(0).shows(18, 5, " 13    Radius Point")) << c.key;
    EXPECT_TRUE(s.shot(0).shows(19, 5, " 14    End Curve")) << c.key;
    EXPECT_EQ(s.job.next_curve, 2) << c.key;  // the corner only
    EXPECT_EQ(s.job.description[13], "RP") << c.key;
    EXPECT_EQ(s.job.description[14], "PC") << c.key;
  }
}

TEST(CulDeSac, ABlockOverTheCentrePointIsRefused) {
  // The centre point stays the bulb's radius point.
  Session s;
  street(s);
  s.run("R{F8}1{Enter}2{Enter}1{Enter}Y{Screen}3{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(0).shows(21, 1, std::string(59, ' ')));
  EXPECT_EQ(s.beeps, 2);  // the block question's, then the refusal's
  // A block that leaves it out goes on.
  EXPECT_TRUE(s.shot(1).shows(23, 30, "Corner Radius: ███████"));
}

TEST(CulDeSac, RefusedAnswers) {
  struct Case {
    std::string keys;
    int row, col;
    const char* message;
    const char* prompt;
  };
  const Case cases[] = {
      {"1{Enter}0", 22, 30, "", "P.O.T.: █"},
      {"1{Enter}1{Enter}", 22, 30, "", "P.O.T.: █"},
      {"1{Enter}2{Enter}10{Enter}25{Enter}50{Enter}50{Enter}", 24, 30, "CANNOT BE > = BULB RADIUS",
       "Street (half) Width: █"},
      {"1{Enter}2{Enter}10{Enter}25{Enter}50{Enter}60{Enter}", 24, 30, "CANNOT BE > = BULB RADIUS",
       "Street (half) Width: █"},
      {"1{Enter}2{Enter}10{Enter}25{Enter}0{Enter}", 24, 1, "", "Bulb Radius: █"},
      {"1{Enter}2{Enter}10{Enter}-1{Enter}", 23, 30, "", "Corner Radius: █"},
  };
  for (const Case& c : cases) {
    Session s;
    street(s);
    s.run("R{F8}" + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
  }
}

TEST(CulDeSac, EscAtTheChoiceReturnsToTheWidth) {
  Session s;
  street(s);
  s.run(kSizes + "{Esc}{Screen}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 30, "Street (half) Width: ███████"));
  EXPECT_TRUE(s.shot(0).shows(25, 1, std::string(59, ' ')));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Select ROAD function        "));
  EXPECT_EQ(s.job.northing[10], 0.0);
}

}  // namespace
}  // namespace qv::test
