// Area/slide: base line, two side lines with their new points, the area; the parcel reported
// as course and point lines and its area.
#include <gtest/gtest.h>

#include <string>

#include "points.hpp"
#include "topo/utility.hpp"
#include "utility_session.hpp"

namespace qv::test {
namespace {

using topo::area_slide_dialogue;

const std::string kBlank59(59, ' ');

// Base line (0, 0) - (0, 100) about an origin at (1000, 1000).
void place_base(Session& s) {
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1000.0, 1100.0);
}

// Both side lines due north.
constexpr const char* kNorthSides = "1{Enter}2{Enter}1{Enter}0{Enter}";

TEST(AreaSlideDialogue, PromptsStandWhereTheyBelong) {
  Session s;
  place_base(s);
  play(s,
       "{Screen}1{Enter}{Screen}2{Enter}{Screen}1{Enter}0{Enter}{Screen}3{Enter}{Screen}"
       "1{Enter}{Screen}0{Enter}{Screen}4{Enter}{Screen}",
       area_slide_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "First End Point #: "));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: AREA/SLIDE    "));
  EXPECT_TRUE(s.shot(1).shows(22, 30, "Second End Point #: "));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "First Angle Code: "));
  EXPECT_TRUE(s.shot(3).shows(23, 22, "Angle: 0 "));
  EXPECT_TRUE(s.shot(3).shows(23, 38, "New Point #: "));
  EXPECT_TRUE(s.shot(4).shows(24, 1, "Second Angle Code: "));
  EXPECT_TRUE(s.shot(5).shows(24, 22, "Angle: "));
  EXPECT_TRUE(s.shot(6).shows(24, 38, "New Point #: "));
  EXPECT_TRUE(s.shot(7).shows(25, 1, "Desired Area (s.f.): "));
}

TEST(AreaSlideDialogue, ParcelReportedAndStored) {
  Session s;
  place_base(s);
  s.job.area = 50.0;
  printer_on(s);
  play(s, std::string(kNorthSides) + "3{Enter}1{Enter}0{Enter}4{Enter}2500{Enter}",
       area_slide_dialogue);
  ASSERT_TRUE(s.ended);
  EXPECT_NEAR(s.job.northing[3], 1025.0, 1e-9);
  EXPECT_NEAR(s.job.easting[3], 1000.0, 1e-9);
  EXPECT_NEAR(s.job.northing[4], 1025.0, 1e-9);
  EXPECT_NEAR(s.job.easting[4], 1100.0, 1e-9);
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_EQ(s.job.area, 0.0);
  EXPECT_TRUE(s.job.start_line_pending);
  // The last direction: the base line from P2 to P1.
  EXPECT_NEAR(s.job.last_azimuth, 270.0, 1e-9);
  EXPECT_NEAR(s.job.last_distance, 100.0, 1e-9);
  const Shown shot = s.now();
  EXPECT_TRUE(shot.shows(9, 2, "PREDETERMINED AREA - SLIDE BASE LINE"));
  EXPECT_TRUE(shot.shows(10, 5, " 1     First End          N   1000.000, E   1000.000"));
  EXPECT_TRUE(shot.shows(11, 2, "      NE  90.0000    100.000"));
  EXPECT_TRUE(shot.shows(12, 5, " 2     Second End         N   1000.000, E   1100.000"));
  EXPECT_TRUE(shot.shows(13, 2, "      NE   0.0000     25.000"));
  EXPECT_TRUE(shot.shows(14, 5, " 4     Second New Point   N   1025.000, E   1100.000"));
  EXPECT_TRUE(shot.shows(15, 2, "      SW  90.0000    100.000"));
  EXPECT_TRUE(shot.shows(16, 5, " 3     First New Point    N   1025.000, E   1000.000"));
  EXPECT_TRUE(shot.shows(17, 2, "      SW   0.0000     25.000"));
  EXPECT_TRUE(shot.shows(18, 5, " 1     First End          N   1000.000, E   1000.000"));
  EXPECT_TRUE(shot.shows(19, 12, "AREA =     2500.0 S.F.,    0.057 ACRES"));
  for (int row : {22, 23, 24, 25})
    EXPECT_TRUE(shot.shows(row, 1, kBlank59)) << row;
  EXPECT_TRUE(s.prints({
      "   PREDETERMINED AREA - SLIDE BASE LINE",
      "      1    First End          N   1000.000, E   1000.000          ",
      "          NE  90.0000    100.000",
      "      2    Second End         N   1000.000, E   1100.000          ",
      "          NE   0.0000     25.000",
      "      4    Second New Point   N   1025.000, E   1100.000          ",
      "          SW  90.0000    100.000",
      "      3    First New Point    N   1025.000, E   1000.000          ",
      "          SW   0.0000     25.000",
      "      1    First End          N   1000.000, E   1000.000          ",
      "                 AREA =     2500.0 S.F.,    0.057 ACRES",
  }));
  EXPECT_EQ(s.job.printer_lines, 21);
}

// "+" at the second new point counts on from the first, and the first's number is refused:
// one number for both corners would store one over the other.
TEST(AreaSlideDialogue, TheSecondNewPointIsAnotherNumber) {
  Session s;
  place_base(s);
  s.job.occupied = 2;
  play(s, std::string(kNorthSides) + "+1{Enter}0{Enter}3{Enter}{Screen}+{Screen}2500{Enter}",
       area_slide_dialogue);
  EXPECT_TRUE(s.shot(0).shows(24, 38, "New Point #: "));  // 3 refused, asked again
  EXPECT_EQ(s.beeps, 1);
  EXPECT_TRUE(s.shot(1).shows(24, 38, "New Point #: 4 "));
  EXPECT_TRUE(s.shot(1).shows(23, 38, "New Point #: 3 "));
  ASSERT_TRUE(s.ended);
  EXPECT_NEAR(s.job.easting[3], 1000.0, 1e-9);
  EXPECT_NEAR(s.job.easting[4], 1100.0, 1e-9);
}

TEST(AreaSlideDialogue, EscStepsBack) {
  Session s;
  place_base(s);
  play(s,
       std::string(kNorthSides) +
           "3{Enter}1{Enter}0{Enter}4{Enter}0{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}"
           "{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}",
       area_slide_dialogue);
  // An area of 0 refused with the beep; Esc there clears row 25, back to the second point.
  EXPECT_EQ(s.beeps, 1);
  EXPECT_TRUE(s.shot(0).shows(24, 38, "New Point #: "));
  EXPECT_TRUE(s.shot(0).shows(25, 1, kBlank59));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Second Angle Code: "));
  EXPECT_TRUE(s.shot(1).shows(24, 21, std::string(39, ' ')));
  EXPECT_TRUE(s.shot(2).shows(23, 38, "New Point #: "));
  EXPECT_TRUE(s.shot(2).shows(24, 1, kBlank59));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "First Angle Code: "));
  EXPECT_TRUE(s.shot(3).shows(23, 20, std::string(40, ' ')));
  EXPECT_TRUE(s.shot(4).shows(22, 30, "Second End Point #: "));
  EXPECT_TRUE(s.shot(4).shows(23, 1, kBlank59));
  EXPECT_TRUE(s.shot(5).shows(22, 1, "First End Point #: "));
  EXPECT_TRUE(s.ended);
  EXPECT_FALSE(s.job.exists(3));
  EXPECT_TRUE(s.job.start_line_pending);
}

TEST(AreaSlideDialogue, SideLinesThatCannotHoldTheAreaHaveNoSolution) {
  struct Case {
    const char* sides;
    const char* why;
  };
  const Case cases[] = {
      // Side lines meeting 50 feet out hold 2500 at most.
      {"1{Enter}2{Enter}1{Enter}45{Enter}3{Enter}4{Enter}45{Enter}4{Enter}", "meet"},
      // A side line along the base line.
      {"1{Enter}2{Enter}2{Enter}90{Enter}3{Enter}1{Enter}0{Enter}4{Enter}", "parallel"},
  };
  for (const Case& c : cases) {
    Session s;
    place_base(s);
    play(s, std::string(c.sides) + "9000{Enter}{Screen}{Esc}", area_slide_dialogue);
    EXPECT_TRUE(s.shot(0).shows(21, 1, "NO SOLUTION")) << c.why;
    EXPECT_TRUE(s.shot(0).shows(22, 1, "First End Point #: ")) << c.why;
    EXPECT_TRUE(s.shot(0).shows(24, 1, kBlank59)) << c.why;
    EXPECT_TRUE(s.shot(0).shows(25, 1, kBlank59)) << c.why;
    EXPECT_FALSE(s.job.exists(3)) << c.why;
    EXPECT_EQ(s.beeps, 1) << c.why;
  }
}

// The side lines' codes by each answer, the last direction SE 30: what stands on the row and
// the prompt asked next. Esc in a recall leaves the code as Esc at it does.
TEST(AreaSlideDialogue, SideLineCodes) {
  struct Case {
    std::string keys;
    int row;
    int col;
    std::string text;
    int beeps;
  };
  const std::string second = std::string(kNorthSides) + "3{Enter}";
  const Case cases[] = {
      {"1{Enter}2{Enter}5{Enter}{Esc}{Screen}", 22, 30, "Second End Point #: ", 0},
      {"1{Enter}2{Enter}5{Enter}{Esc}{Screen}", 23, 1, kBlank59, 0},
      // FROM is taken untested, TO must exist.
      {"1{Enter}2{Enter}5{Enter}9{Enter}1{Enter}{Screen}", 23, 1,
       "   Angle Code:  1  Bearing: 45.0000  New Point #: ", 0},
      {"1{Enter}2{Enter}5{Enter}1{Enter}9{Enter}{Screen}", 21, 35, "POINT DOES NOT EXIST,", 1},
      // The second code shows the last one at column 19.
      {second + "0{Screen}", 24, 1, "Second Angle Code: 2 Angle: 30.0000  New Point #: ", 0},
      {second + "5{Enter}{Esc}{Screen}", 23, 38, "New Point #: ", 0},
      {second + "5{Enter}{Esc}{Screen}", 24, 1, kBlank59, 0},
      {second + "9{Enter}{Screen}", 24, 1, "Second Angle Code: █", 1},
      {second + "6{Enter}{Screen}", 24, 1, "Second Angle Code: █", 1},
      {second + "-{Enter}{Screen}", 24, 1, "Second Angle Code: █", 1},
      {second + "2{Enter}{Esc}{Screen}", 24, 1, "Second Angle Code: █" + std::string(16, ' '), 0},
  };
  for (const Case& c : cases) {
    Session s;
    place_base(s);
    s.job.last_code = 2;
    s.job.last_bearing = 30.0;
    play(s, c.keys, area_slide_dialogue);
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
  }
}

}  // namespace
}  // namespace qv::test
