#include <gtest/gtest.h>

#include <cmath>

#include "core/coordfile_format.hpp"
#include "points.hpp"
#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// The P.I. 1 at (1000, 1000), the through street east to 2, the side street north to 3.
void streets(Session& s) {
  s.run("");
  place(s.job, 1, 1000.0, 1000.0, 0.0f, "PI");
  place(s.job, 2, 1000.0, 1100.0, 0.0f, "THRU");
  place(s.job, 3, 1100.0, 1000.0, 0.0f, "SIDE");
  s.job.occupied = 2;
  s.job.last_azimuth = 33.0;
}

// Half widths 20, corner radii 25, the new points from 10.
const std::string kTee = "R{F6}1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}20{Enter}20{Enter}";

TEST(TeeIntersection, PromptsStandAtTheirPlaces) {
  Session s;
  streets(s);
  s.job.occupied = 1;
  s.run(
      "R{F6}{Screen}0{Screen}2{Enter}{Screen}3{Enter}{Screen}10{Enter}{Screen}25{Enter}{Screen}"
      "20{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "P.I. Point: ████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: TEE INTERSECT "));
  // "0" took the occupied point, shown from column 12.
  EXPECT_TRUE(s.shot(1).shows(22, 1, "P.I. Point: 1   , P.O.T. Thru: ████"));
  EXPECT_TRUE(s.shot(2).shows(22, 36, ", P.O.T. Side: ████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(4).shows(23, 30, "Corner Radii: ███████"));
  EXPECT_TRUE(s.shot(5).shows(24, 1, "Thru (half) Width: ███████"));
  EXPECT_TRUE(s.shot(6).shows(24, 30, "Side (half) Width: ███████"));
}

TEST(TeeIntersection, PerpendicularStreetsGiveTwoQuarterReturns) {
  Session s;
  streets(s);
  s.job.lines_on = true;
  s.run(kTee + "{Screen}");
  // The curb corners lie 20 along the side street and 20 across it; each return has tangent
  // 25.
  expect_at(s.job, 10, 1020.0, 1045.0);
  expect_at(s.job, 11, 1045.0, 1045.0);
  expect_at(s.job, 12, 1045.0, 1020.0);
  expect_at(s.job, 13, 1020.0, 955.0);
  expect_at(s.job, 14, 1045.0, 955.0);
  expect_at(s.job, 15, 1045.0, 980.0);
  EXPECT_TRUE(s.job.northing[16] == 0.0 && s.job.easting[16] == 0.0);
  const char* const curve = "    CURVE: DELTA= 90.0000             , RADIUS=   25.000";
  const char* const sizes = "ARC=   39.270, TAN=   25.000, CHORD=   35.355";
  expect_area(s.shot(0), 9,
              {
                  {2, "TEE INTERSECTION"},
                  {5, " 10    Curve Point        N   1020.000, E   1045.000"},
                  {2, curve},
                  {13, sizes},
                  {5, " 11    Radius Point       N   1045.000, E   1045.000"},
                  {5, " 12    End Curve          N   1045.000, E   1020.000"},
                  {5, " 13    Curve Point        N   1020.000, E    955.000"},
                  {2, curve},
                  {13, sizes},
                  {5, " 14    Radius Point       N   1045.000, E    955.000"},
                  {5, " 15    End Curve          N   1045.000, E    980.000"},
              });
  // Both returns recorded; no point joins the line list in QV-BAL.
  EXPECT_EQ(s.job.next_curve, 3);
  EXPECT_EQ(s.job.curve_pc[1], 10);
  EXPECT_EQ(s.job.curve_rp[1], 11);
  EXPECT_EQ(s.job.curve_ec[1], 12);
  EXPECT_EQ(s.job.curve_pc[2], 13);
  EXPECT_EQ(s.job.curve_ec[2], 15);
  EXPECT_EQ(s.job.next_line, 1);
  // The occupied point and azimuth are put back; descriptions stay with the toggle off.
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_EQ(s.job.last_azimuth, 33.0);
  EXPECT_EQ(s.job.description[10], "");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Select ROAD function        "));
  for (int row = 23; row <= 25; ++row)
    EXPECT_TRUE(s.shot(0).shows(row, 1, std::string(59, ' '))) << row;
  EXPECT_TRUE(s.shot(0).shows(21, 60, "OCCUPIED PT: 2 "));
}

TEST(TeeIntersection, SavedFileHoldsTheReturnsAndTheirRecords) {
  Session s;
  streets(s);
  s.job.lines_on = true;
  s.run(kTee + "SROAD{Enter}");
  ASSERT_EQ(s.files.files.count("ROAD.QVC"), 1u);
  const std::string& file = s.files.files["ROAD.QVC"];
  EXPECT_EQ(file, core::coordinate_file_text(s.job));
  // The six new points after the given ones, and the two curve records at the end.
  EXPECT_NE(file.find("1100.00000000    1000.00000000\r\n 10    1020.0000000"), std::string::npos);
  EXPECT_NE(file.find("\r\n 15    1045.0000000"), std::string::npos);
  const std::string records = "-999\r\n   10   11   12\r\n   13   14   15\r\n";
  EXPECT_EQ(file.substr(file.size() - records.size()), records);
  EXPECT_EQ(s.job.next_curve, 3);
}

TEST(TeeIntersection, DescriptionsAndPrinterCopy) {
  Session s;
  streets(s);
  s.job.description_on = true;
  s.job.printer_on = true;
  s.job.header_pending = false;
  s.run(kTee);
  EXPECT_EQ(s.job.description[10], "PC");
  EXPECT_EQ(s.job.description[11], "RP");
  EXPECT_EQ(s.job.description[12], "PC");
  EXPECT_EQ(s.job.description[15], "PC");
  EXPECT_EQ(s.job.next_curve, 1);  // LINES off: nothing recorded
  EXPECT_TRUE(s.prints({
      "",
      "   TEE INTERSECTION",
      "      10   Curve Point        N   1020.000, E   1045.000          PC",
      "        CURVE:  DELTA= 90.0000             , RADIUS=   25.000",
      "                ARC=   39.270, TAN=   25.000, CHORD=   35.355",
      "      11   Radius Point       N   1045.000, E   1045.000          RP",
      "      12   End Curve          N   1045.000, E   1020.000          PC",
      "      13   Curve Point        N   1020.000, E    955.000          PC",
  }));
}

TEST(CrossIntersection, FourReturnsOnTwelvePoints) {
  Session s;
  streets(s);
  s.run("R{F7}{Screen}1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}20{Enter}20{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: CROSS INTERSCT"));
  // The two corners of the tee, then the two across the through street.
  expect_at(s.job, 10, 1020.0, 1045.0);
  expect_at(s.job, 15, 1045.0, 980.0);
  expect_at(s.job, 16, 980.0, 955.0);
  expect_at(s.job, 17, 955.0, 955.0);
  expect_at(s.job, 18, 955.0, 980.0);
  expect_at(s.job, 19, 980.0, 1045.0);
  expect_at(s.job, 20, 955.0, 1045.0);
  expect_at(s.job, 21, 955.0, 1020.0);
  EXPECT_TRUE(area_row(s.shot(1), 19, 5, " 21    End Curve          N    955.000, E   1020.000"));
}

TEST(TeeIntersection, ObtuseCornerWhereTheSideWidthReachesAcross) {
  // The side street leaves at azimuth 150; at the corner between it and the through street's
  // west leg theta is 60, and with half widths 5 and 20, W2 cos(theta) = 10 passes W1: the
  // curb corner lies behind the P.I. along the side street. The return still touches both
  // curbs.
  Session s;
  streets(s);
  const double z = 150.0 * std::acos(-1.0) / 180.0;
  place(s.job, 3, 1000.0 + 100.0 * std::cos(z), 1000.0 + 100.0 * std::sin(z));
  s.run("R{F6}1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}5{Enter}20{Enter}");
  // Distance of point p from the side street's centre line.
  const auto across_side = [&](int p) {
    return std::fabs(std::cos(z) * (s.job.easting[p] - 1000.0) -
                     std::sin(z) * (s.job.northing[p] - 1000.0));
  };
  // Second corner (13 PC, 14 RP, 15 PT): the PC on the through curb south of the line, the PT
  // on the side curb, the radius point the radius beyond both.
  EXPECT_NEAR(s.job.northing[13], 995.0, 1e-6);
  EXPECT_LT(s.job.easting[13], 1000.0);
  EXPECT_NEAR(across_side(15), 20.0, 1e-6);
  EXPECT_NEAR(s.job.northing[14], 970.0, 1e-6);
  EXPECT_NEAR(across_side(14), 45.0, 1e-6);
  // The first corner, acute side: the same tests.
  EXPECT_NEAR(s.job.northing[10], 995.0, 1e-6);
  EXPECT_NEAR(across_side(12), 20.0, 1e-6);
  EXPECT_NEAR(across_side(11), 45.0, 1e-6);
}

TEST(TeeIntersection, BlockOverGivenPointsUsesTheGivenPositions) {
  Session s;
  streets(s);
  // Points 2 and 3 are in the block 2..7 and are overwritten: the corners are the same.
  s.run(
      "R{F6}1{Enter}2{Enter}3{Enter}2{Enter}{Screen}N{Screen}2{Enter}Y25{Enter}20{Enter}"
      "20{Enter}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "PTS BETWEEN 2 AND 7 WILL BE LOST, CONTINUE (Y/N)?█"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(21, 1, std::string(59, ' ')));
  expect_at(s.job, 2, 1020.0, 1045.0);
  expect_at(s.job, 4, 1045.0, 1020.0);
  expect_at(s.job, 7, 1045.0, 980.0);
}

TEST(TeeIntersection, RefusedAnswers) {
  struct Case {
    std::string keys;  // after the function key
    int row, col;
    const char* message;  // on row 21, or "" for the beep alone
    const char* prompt;
  };
  const Case cases[] = {
      {"9{Enter}", 22, 1, "POINT DOES NOT EXIST,", "P.I. Point: █"},
      {"1{Enter}+", 22, 17, "", ", P.O.T. Thru: █"},
      {"1{Enter}0", 22, 17, "", ", P.O.T. Thru: █"},
      {"1{Enter}1{Enter}", 22, 17, "", ", P.O.T. Thru: █"},  // no direction to itself
      {"1{Enter}2{Enter}9{Enter}", 22, 36,
       "                                   POINT DOES NOT EXIST,", ", P.O.T. Side: █"},
      {"1{Enter}2{Enter}4{Enter}", 22, 36, "STREETS ARE PARALLEL, NO SOLUTION", ", P.O.T. Side: █"},
      {"1{Enter}2{Enter}3{Enter}0", 23, 1, "", "First New Point #: █"},
      {"1{Enter}2{Enter}3{Enter}+", 23, 1, "", "First New Point #: █"},
      {"1{Enter}2{Enter}3{Enter}96{Enter}", 23, 1, "CANNOT USE POINT # > 100 ",
       "First New Point #: █"},
      {"1{Enter}2{Enter}3{Enter}10{Enter}0{Enter}", 23, 30, "", "Corner Radii: █"},
      {"1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}-5{Enter}", 24, 1, "", "Thru (half) Width: █"},
      {"1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}20{Enter}0{Enter}", 24, 30, "",
       "Side (half) Width: █"},
  };
  for (const Case& c : cases) {
    Session s;
    streets(s);
    place(s.job, 4, 1000.0, 900.0);  // west of the P.I.: opposite the through street
    s.run("R{F6}" + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    EXPECT_EQ(s.job.northing[10], 0.0) << c.keys;
  }
}

TEST(TeeIntersection, EscStepsBack) {
  Session s;
  streets(s);
  s.run(
      "R{F6}1{Enter}2{Enter}3{Enter}10{Enter}25{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}"
      "{Esc}{Screen}{Esc}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(23, 30, "Corner Radii: ███████"));
  EXPECT_TRUE(s.shot(0).shows(24, 1, std::string(26, ' ')));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "First New Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(23, 30, std::string(21, ' ')));
  EXPECT_TRUE(s.shot(2).shows(22, 36, ", P.O.T. Side: ████"));
  EXPECT_TRUE(s.shot(3).shows(22, 17, ", P.O.T. Thru: ████"));
  EXPECT_TRUE(s.shot(4).shows(22, 1, "Select ROAD function        "));
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_EQ(s.job.northing[10], 0.0);
}

}  // namespace
}  // namespace qv::test
