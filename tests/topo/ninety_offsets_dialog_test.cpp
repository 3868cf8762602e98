// Ninety offsets: base point and base line, then stations and offsets point after point.
#include <gtest/gtest.h>

#include <string>

#include "points.hpp"
#include "topo/utility.hpp"
#include "utility_session.hpp"

namespace qv::test {
namespace {

using topo::ninety_offsets_dialogue;

const std::string kBlank59(59, ' ');

// Base point 1 at (0, 0) about an origin at (1000, 1000); points ahead right, ahead left and
// behind.
void place_points(Session& s) {
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1050.0, 1010.0);
  place(s.job, 3, 1050.0, 990.0);
  place(s.job, 4, 980.0, 1000.0);
}

TEST(NinetyOffsetsDialogue, StationsAndOffsetsFromANorthLine) {
  Session s;
  place_points(s);
  s.job.last_code = 2;
  s.job.last_bearing = 30.0;
  s.job.last_azimuth = 150.0;
  printer_on(s);
  play(s,
       "{Screen}1{Enter}{Screen}1{Enter}{Screen}0{Enter}{Screen}2{Enter}3{Enter}4{Enter}{Screen}"
       "{Esc}",
       ninety_offsets_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Base Point #:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: NINETY OFFSET "));
  EXPECT_TRUE(s.shot(1).shows(22, 19, "Base Line Angle Code:"));
  EXPECT_TRUE(s.shot(1).shows(19, 5, " 1 "));  // the base point's point line
  EXPECT_TRUE(s.shot(1).shows(21, 60, "OCCUPIED PT: 1 "));
  EXPECT_TRUE(s.shot(2).shows(22, 44, "Angle:"));
  EXPECT_TRUE(s.shot(3).shows(18, 2, "OFFSETS FROM A LINE"));
  EXPECT_TRUE(s.shot(3).shows(19, 2, "   Base Point #: 1 , Base Bearing: NE   0.0000"));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Enter Offset Point #: "));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "(or <ESC> to quit)"));
  const Shown shot = s.shot(4);
  EXPECT_TRUE(shot.shows(17, 2, "Pt. #:    2, Dist. from Base:   50.000, Offset:  10.000 R"));
  EXPECT_TRUE(shot.shows(18, 2, "Pt. #:    3, Dist. from Base:   50.000, Offset:  10.000 L"));
  EXPECT_TRUE(shot.shows(19, 2, "Pt. #:    4, Dist. from Base:  -20.000, Offset:   0.000 L"));
  ASSERT_TRUE(s.ended);
  EXPECT_TRUE(s.prints({
      "   OFFSETS FROM A LINE",
      "      Base Point #: 1 , Base Bearing: NE   0.0000",
      "      Point #:    2, Dist. from Base:   50.000, Offset:  10.000 R",
      "      Point #:    3, Dist. from Base:   50.000, Offset:  10.000 L",
      "      Point #:    4, Dist. from Base:  -20.000, Offset:   0.000 L",
  }));
  EXPECT_EQ(s.job.printer_lines, 10 + 1 + 3 + 3);
  // The base line's direction is left as the last direction; no offset point is occupied.
  EXPECT_EQ(s.job.last_code, 1);
  EXPECT_EQ(s.job.last_bearing, 0.0);
  EXPECT_EQ(s.job.last_azimuth, 0.0);
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_TRUE(s.job.start_line_pending);
}

TEST(NinetyOffsetsDialogue, BaseLineCodes) {
  Session s;
  place_points(s);
  s.job.occupied = 1;
  s.job.last_code = 4;
  s.job.last_bearing = 90.0;
  s.job.last_azimuth = 270.0;
  // "0" at the base point shows it; "-" beeps; Esc at the angle asks the code again; "0" takes
  // the last direction, due west, where point 2 is 10 behind the base point and 50 right.
  play(s, "0{Screen}-{Enter}1{Enter}{Esc}{Screen}0{Screen}2{Enter}{Screen}{Esc}",
       ninety_offsets_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Base Point # 1    "));
  EXPECT_TRUE(s.shot(1).shows(22, 44, std::string(16, ' ')));
  EXPECT_TRUE(s.shot(1).shows(22, 19, "Base Line Angle Code:"));
  EXPECT_TRUE(s.shot(2).shows(19, 2, "   Base Point #: 1 , Base Bearing: NW  90.0000"));
  EXPECT_TRUE(s.shot(3).shows(19, 2, "Pt. #:    2, Dist. from Base:  -10.000, Offset:  50.000 R"));
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.job.last_azimuth, 270.0);
}

// The turning codes 6-9 ask the angle and turn from the last direction, due north: a quarter
// turn right or left makes the base line run east or west, where point 2 (50 north and 10 east
// of the base point) lies 10 along it or 10 behind, 50 to its left or right.
TEST(NinetyOffsetsDialogue, TurningCodesTurnTheLastDirection) {
  struct Case {
    const char* code;
    double azimuth;
    const char* offset_line;
  };
  const Case cases[] = {
      {"6", 90.0, "Pt. #:    2, Dist. from Base:   10.000, Offset:  50.000 L"},
      {"7", 270.0, "Pt. #:    2, Dist. from Base:  -10.000, Offset:  50.000 R"},
      {"8", 270.0, "Pt. #:    2, Dist. from Base:  -10.000, Offset:  50.000 R"},
      {"9", 90.0, "Pt. #:    2, Dist. from Base:   10.000, Offset:  50.000 L"},
  };
  for (const Case& c : cases) {
    Session s;
    place_points(s);
    s.job.last_code = 1;
    s.job.last_bearing = 0.0;
    s.job.last_azimuth = 0.0;
    play(s, std::string("1{Enter}") + c.code + "{Enter}{Screen}90{Enter}2{Enter}{Screen}{Esc}",
         ninety_offsets_dialogue);
    ASSERT_TRUE(s.ended) << c.code;
    EXPECT_TRUE(s.shot(0).shows(22, 19, std::string("Base Line Angle Code:") + c.code)) << c.code;
    EXPECT_TRUE(s.shot(0).shows(22, 44, "Angle:")) << c.code;
    EXPECT_TRUE(s.shot(1).shows(19, 2, c.offset_line)) << c.code;
    EXPECT_EQ(s.beeps, 0) << c.code;
    EXPECT_EQ(s.job.last_azimuth, c.azimuth) << c.code;
  }
}

TEST(NinetyOffsetsDialogue, EscAtTheBasePointPutsTheDirectionBack) {
  Session s;
  place_points(s);
  s.job.last_code = 2;
  s.job.last_bearing = 30.0;
  s.job.last_azimuth = 150.0;
  // A recalled bearing at the code prompt sets the last direction; Esc inside it shows the base
  // point again; Esc at the code and at the base point ends with the direction as it was.
  play(s, "1{Enter}5{Enter}1{Enter}{Esc}{Esc}{Screen}{Esc}{Esc}", ninety_offsets_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Base Point # 1    "));
  EXPECT_TRUE(s.shot(0).shows(22, 19, "Base Line Angle Code:"));
  ASSERT_TRUE(s.ended);
  EXPECT_EQ(s.job.last_code, 2);
  EXPECT_EQ(s.job.last_bearing, 30.0);
  EXPECT_EQ(s.job.last_azimuth, 150.0);
  EXPECT_TRUE(s.now().shows(22, 1, kBlank59));
}

}  // namespace
}  // namespace qv::test
