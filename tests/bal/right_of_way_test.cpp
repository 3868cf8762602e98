#include <gtest/gtest.h>

#include "points.hpp"
#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// The offset distance along the bisector is held in single precision.
constexpr double kOffsetTolerance = 1e-4;

// A centre line east from 1 to 2, then north through 3 to 4: a left bend at 2, straight at 3.
void chain(Session& s) {
  s.run("");
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1000.0, 1100.0);
  place(s.job, 3, 1100.0, 1100.0);
  place(s.job, 4, 1200.0, 1100.0);
  place(s.job, 5, 500.0, 500.0, 0.0f, "OLD");
}

// Left offset 20, right 30; BS 1, CL "+" (2), FS "+" (3), corners 10 and 11.
const std::string kFirst = "R{F10}20{Enter}30{Enter}1{Enter}++10{Enter}11{Enter}";

TEST(RightOfWay, PromptsStandAtTheirPlaces) {
  Session s;
  chain(s);
  s.job.occupied = 1;
  s.run(
      "R{F10}{Screen}20{Enter}{Screen}30{Enter}{Screen}0{Screen}+{Screen}+{Screen}10{Enter}"
      "{Screen}11{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Left Offset: ███████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: RIGHT OF WAY  "));
  EXPECT_TRUE(s.shot(1).shows(22, 30, "Right Offset: ███████"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "BS Point #: ████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "BS Point #: 1      CL Point #: ████"));
  EXPECT_TRUE(s.shot(4).shows(23, 20, "CL Point #: 2       FS Point #: ████"));
  EXPECT_TRUE(s.shot(4).shows(24, 1, std::string(59, ' ')));  // no hint before the first
  EXPECT_TRUE(s.shot(5).shows(23, 40, "FS Point #: 3   "));
  EXPECT_TRUE(s.shot(5).shows(24, 1, "Left Point #: ████"));
  EXPECT_TRUE(s.shot(6).shows(24, 30, "Right Point #: ████"));
  // After the first station: the chain moved on, each number written straight after its text,
  // so the centre-line point stands one column further right than when it was typed.
  EXPECT_TRUE(s.shot(7).shows(23, 1, "BS Point #: 2      CL Point #:  3      FS Point #: ████"));
  EXPECT_TRUE(s.shot(7).shows(24, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(7).shows(21, 60, "OCCUPIED PT: 3 "));
}

TEST(RightOfWay, CornersAlongTheChain) {
  Session s;
  chain(s);
  s.job.description_on = true;
  s.run(kFirst + "+12{Enter}13{Enter}{Esc}{Screen}");
  // At the bend the corners lie on the bisector at offset / sin 45: the left one inside.
  expect_at(s.job, 10, 1020.0, 1080.0, kOffsetTolerance);
  expect_at(s.job, 11, 970.0, 1130.0, kOffsetTolerance);
  // On the straight they lie square to the line at the offsets.
  expect_at(s.job, 12, 1100.0, 1080.0, kOffsetTolerance);
  expect_at(s.job, 13, 1100.0, 1130.0, kOffsetTolerance);
  EXPECT_EQ(s.job.description[12], "R/W");
  expect_area(s.shot(0), 10,
              {
                  {2, "RIGHT-OF-WAY OFFSETS"},
                  {2, "   Left Offset:  20 ,  Right Offset:  30 "},
                  {5, " 1     BackSight          N   1000.000, E   1000.000"},
                  {5, " 2     CenterLine         N   1000.000, E   1100.000"},
                  {5, " 10    Left Offset        N   1020.000, E   1080.000"},
                  {5, " 11    Right Offset       N    970.000, E   1130.000"},
                  {5, " 3     CenterLine         N   1100.000, E   1100.000"},
                  {5, " 12    Left Offset        N   1100.000, E   1080.000"},
                  {5, " 13    Right Offset       N   1100.000, E   1130.000"},
                  {5, " 4     ForeSight          N   1200.000, E   1100.000"},
              });
  // The last foresight is the occupied point and the current position; a line starts anew.
  EXPECT_EQ(s.job.occupied, 4);
  EXPECT_EQ(s.job.current_n, 1200.0);
  EXPECT_EQ(s.job.current_e, 1100.0);
  EXPECT_TRUE(s.job.start_line_pending);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Select ROAD function        "));
  for (int row = 23; row <= 25; ++row)
    EXPECT_TRUE(s.shot(0).shows(row, 1, std::string(59, ' '))) << row;
}

TEST(RightOfWay, PrinterCopy) {
  Session s;
  chain(s);
  s.job.printer_on = true;
  s.job.header_pending = false;
  s.run(kFirst);
  EXPECT_TRUE(s.prints({
      "   RIGHT-OF-WAY OFFSETS",
      "      Left Offset:  20 ,  Right Offset:  30 ",
      "      1    BackSight          N   1000.000, E   1000.000          ",
      "      2    CenterLine         N   1000.000, E   1100.000          ",
      "      10   Left Offset        N   1020.000, E   1080.000          ",
      "      11   Right Offset       N    970.000, E   1130.000          ",
  }));
}

TEST(RightOfWay, AZeroOffsetSkipsItsSide) {
  Session s;
  chain(s);
  s.run("R{F10}0{Enter}30{Enter}1{Enter}2{Enter}3{Enter}{Screen}11{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 30, "Right Point #: ████"));
  EXPECT_TRUE(s.shot(0).shows(24, 1, std::string(29, ' ')));
  expect_at(s.job, 11, 970.0, 1130.0, kOffsetTolerance);
  EXPECT_TRUE(area_row(s.shot(1), 19, 5, " 11    Right Offset       N    970.000, E   1130.000"));
  EXPECT_TRUE(area_row(s.shot(1), 18, 5, " 2     CenterLine         N   1000.000, E   1100.000"));
  // Left only: no right prompt.
  Session l;
  chain(l);
  l.run("R{F10}20{Enter}0{Enter}1{Enter}2{Enter}3{Enter}10{Enter}{Screen}");
  EXPECT_TRUE(l.shot(0).shows(23, 40, "FS Point #: ████"));
  expect_at(l.job, 10, 1020.0, 1080.0, kOffsetTolerance);
  EXPECT_EQ(l.job.northing[11], 0.0);
}

TEST(RightOfWay, RefusedPoints) {
  struct Case {
    const char* keys;  // after the offsets 20 and 30
    int row, col;
    const char* message;
    const char* prompt;
  };
  const Case cases[] = {
      {"+", 23, 1, "", "BS Point #: █"},
      {"9{Enter}", 23, 1, "POINT DOES NOT EXIST,", "BS Point #: █"},
      // "0" at the centre line is the backsight itself.
      {"1{Enter}0", 23, 20, "", "CL Point #: █"},
      {"1{Enter}2{Enter}0", 23, 40, "", "FS Point #: █"},
      {"1{Enter}2{Enter}2{Enter}", 23, 40, "", "FS Point #: █"},
      // Straight back along the backsight's line: the offset lines never meet.
      {"1{Enter}2{Enter}1{Enter}", 23, 40, "", "FS Point #: █"},
      {"1{Enter}2{Enter}3{Enter}0", 24, 1, "", "Left Point #: █"},
      {"1{Enter}2{Enter}3{Enter}+", 24, 1, "", "Left Point #: █"},
      // The chain's own points, and the left corner's number for the right one.
      {"1{Enter}2{Enter}3{Enter}3{Enter}", 24, 1, "", "Left Point #: █"},
      {"1{Enter}2{Enter}3{Enter}10{Enter}10{Enter}", 24, 30, "", "Right Point #: █"},
  };
  for (const Case& c : cases) {
    Session s;
    chain(s);
    s.run(std::string("R{F10}20{Enter}30{Enter}") + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    EXPECT_EQ(s.job.northing[10], 0.0) << c.keys;
  }
}

TEST(RightOfWay, MissingPointMessageKeepsToTheLeftOfTheStatusPanel) {
  // The centre line's prompt is in the left half of row 23 and the foresight's in the right.
  struct Case {
    const char* keys;  // after the offsets 20 and 30
    int col;
  };
  for (const Case c : {Case{"1{Enter}9{Enter}", 1}, Case{"1{Enter}2{Enter}9{Enter}", 35}}) {
    Session s;
    chain(s);
    s.run(std::string("R{F10}20{Enter}30{Enter}") + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    EXPECT_TRUE(shot.shows(21, c.col, "POINT DOES NOT EXIST,  ")) << c.keys;
    EXPECT_TRUE(shot.shows(21, 60, "OCCUPIED PT:")) << c.keys;
  }
}

TEST(RightOfWay, OverwriteQuestionAndMaxpt) {
  Session s;
  chain(s);
  s.run(
      "R{F10}20{Enter}30{Enter}1{Enter}2{Enter}3{Enter}5{Enter}{Screen}N{Screen}5{Enter}Y"
      "11{Enter}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "OVERWRITE EXISTING POINT (Y/N)? █"));
  // N asks the number again.
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Left Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(21, 1, std::string(59, ' ')));
  expect_at(s.job, 5, 1020.0, 1080.0, kOffsetTolerance);
  EXPECT_EQ(s.job.description[5], "OLD");  // the description toggle is off

  Session m;
  chain(m);
  place(m.job, 100, 1.0, 1.0);
  m.run("R{F10}20{Enter}30{Enter}100{Enter}+{Screen}");
  EXPECT_TRUE(m.shot(0).shows(21, 1, "CANNOT USE POINT # > 100 "));
  EXPECT_TRUE(m.shot(0).shows(23, 20, "CL Point #: █"));
}

TEST(RightOfWay, EscSteps) {
  Session s;
  chain(s);
  s.run(
      "R{F10}20{Enter}30{Enter}1{Enter}2{Enter}3{Enter}10{Enter}{Esc}{Screen}{Esc}{Screen}"
      "{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Left Point #: ████"));
  EXPECT_TRUE(s.shot(1).shows(23, 40, "FS Point #: ████"));
  EXPECT_TRUE(s.shot(2).shows(23, 20, "CL Point #: ████"));
  EXPECT_TRUE(s.shot(2).shows(23, 40, std::string(16, ' ')));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "BS Point #: ████"));
  EXPECT_TRUE(s.shot(4).shows(22, 30, "Right Offset: ███████"));
  EXPECT_TRUE(s.shot(5).shows(22, 1, "Left Offset: ███████"));
  EXPECT_TRUE(s.shot(6).shows(22, 1, "Select ROAD function        "));
  // Nothing was computed; the backsight and foresight were occupied in turn.
  EXPECT_EQ(s.job.northing[10], 0.0);
  EXPECT_EQ(s.job.occupied, 3);
}

}  // namespace
}  // namespace qv::test
