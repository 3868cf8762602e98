// Triangles: the six fields, the known sets solved, each refusal, Esc one field back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "topo/utility.hpp"
#include "utility_session.hpp"

namespace qv::test {
namespace {

using topo::triangles_dialogue;

const std::string kBlank59(59, ' ');

TEST(TrianglesDialogue, FieldsStandWhereTheyBelong) {
  Session s;
  play(s, "{Screen}30{Enter}{Screen}60{Enter} {Screen} {Screen} {Screen}", triangles_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Angle A:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: TRIANGLES     "));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Enter Angle A:30      "));
  EXPECT_TRUE(s.shot(1).shows(22, 24, "Angle B:"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, kBlank59));
  EXPECT_TRUE(s.shot(2).shows(22, 41, "Angle C:"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Side a: "));
  EXPECT_TRUE(s.shot(4).shows(23, 24, "Side b: "));
  EXPECT_TRUE(s.shot(-1).shows(23, 41, "Side c: "));
}

TEST(TrianglesDialogue, EachKnownSetSolvedAndReported) {
  struct Case {
    const char* keys;
    const char* angles;
    const char* sides;
  };
  const Case cases[] = {
      // Two angles and a side.
      {"30{Enter}60{Enter}   10{Enter}", "Angle A= 30.0000, Angle B= 60.0000, Angle C= 90.0000",
       "Side a=    5.000, Side b=    8.660, Side c=   10.000"},
      // Three sides.
      {"   3{Enter}4{Enter}5{Enter}", "Angle A= 36.5212, Angle B= 53.0748, Angle C= 90.0000",
       "Side a=    3.000, Side b=    4.000, Side c=    5.000"},
      // Two sides and the angle between them, solved at once after side b.
      {"  90{Enter}3{Enter}4{Enter}", "Angle A= 36.5212, Angle B= 53.0748, Angle C= 90.0000",
       "Side a=    3.000, Side b=    4.000, Side c=    5.000"},
      // Two sides and an angle opposite: sin B reaches 1 only by rounding, a right angle.
      {"30{Enter}  1{Enter}2{Enter}", "Angle A= 30.0000, Angle B= 90.0000, Angle C= 60.0000",
       "Side a=    1.000, Side b=    2.000, Side c=    1.732"},
  };
  for (const Case& c : cases) {
    Session s;
    printer_on(s);
    play(s, c.keys, triangles_dialogue);
    EXPECT_TRUE(s.ended) << c.keys;
    const Shown shot = s.now();
    EXPECT_TRUE(shot.shows(17, 2, "TRIANGLE SOLUTION:")) << c.keys;
    EXPECT_TRUE(shot.shows(18, 5, c.angles)) << c.keys;
    EXPECT_TRUE(shot.shows(19, 5, c.sides)) << c.keys;
    EXPECT_TRUE(shot.shows(22, 1, kBlank59)) << c.keys;
    EXPECT_TRUE(s.prints({"    TRIANGLE SOLUTION:", std::string("        ") + c.angles,
                          std::string("        ") + c.sides}))
        << c.keys;
    EXPECT_EQ(s.job.printer_lines, 13) << c.keys;
  }
}

// a = 8, b = 6, B = 40 fit two triangles: the acute one as the only one was shown, then the
// obtuse one under its own heading, on the screen and the printer.
TEST(TrianglesDialogue, TheSecondTriangleFollowsTheFirst) {
  Session s;
  printer_on(s);
  play(s, " 40{Enter} 8{Enter}6{Enter}", triangles_dialogue);
  EXPECT_TRUE(s.ended);
  const std::vector<std::string> lines = {
      "TRIANGLE SOLUTION:",
      "   Angle A= 58.5913, Angle B= 40.0000, Angle C= 81.0047",
      "   Side a=    8.000, Side b=    6.000, Side c=    9.220",
      "SECOND SOLUTION:",
      "   Angle A=121.0047, Angle B= 40.0000, Angle C= 18.5913",
      "   Side a=    8.000, Side b=    6.000, Side c=    3.037",
  };
  std::vector<std::string> printed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(s.now().shows(14 + static_cast<int>(i), 2, lines[i])) << i;
    // The printer sets the heading 4 blanks in and the figures 8.
    printed.push_back((i % 3 == 0 ? "    " : "     ") + lines[i]);
  }
  EXPECT_TRUE(s.prints(printed));
  EXPECT_EQ(s.job.printer_lines, 16);
}

TEST(TrianglesDialogue, RefusedSetsSayWhyAndStartAgain) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"30{Enter}60{Enter}90{Enter}", "NO SOLUTION FOR THREE KNOWN ANGLES"},
      {"100{Enter}90{Enter} 10{Enter}", "SUM OF 2 ANGLES > 180°"},
      {"60{Enter}  1{Enter}2{Enter}", "NO SOLUTION FOR THESE 2 SIDES AND ANGLE"},
      {"   1{Enter}2{Enter}3{Enter}", "NO SOLUTION FOR THESE THREE SIDES"},
      {"30{Enter}  5{Enter}  ", "THREE KNOWNS MUST BE ENTERED"},
      {"      ", "THREE KNOWNS MUST BE ENTERED"},
  };
  for (const Case& c : cases) {
    Session s;
    play(s, std::string(c.keys) + "{Screen}{Esc}", triangles_dialogue);
    const Shown shot = s.shot(0);
    EXPECT_TRUE(shot.shows(21, 1, c.message)) << c.keys;
    EXPECT_TRUE(shot.shows(22, 1, "Enter Angle A:")) << c.keys;
    EXPECT_TRUE(shot.shows(22, 23, std::string(37, ' '))) << c.keys;  // old answers blanked
    EXPECT_TRUE(shot.shows(23, 1, "(or <ESC> to quit)")) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    EXPECT_TRUE(s.ended) << c.keys;
  }
}

TEST(TrianglesDialogue, EscGoesBackAndTakesTheValueOutOfTheCount) {
  Session s;
  // A = 30, B = 60; Esc at side a and at angle C back to B, which is now not given: with A
  // and c only two are known.
  play(s, "30{Enter}60{Enter} {Esc}{Screen}{Esc}{Screen}    10{Enter}{Screen}{Esc}",
       triangles_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 41, "Angle C:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "                "));  // side a cleared
  EXPECT_TRUE(s.shot(1).shows(22, 24, "Angle B:"));
  EXPECT_TRUE(s.shot(1).shows(22, 41, "                "));  // angle C cleared
  EXPECT_TRUE(s.shot(2).shows(21, 1, "THREE KNOWNS MUST BE ENTERED"));

  // Esc at angle B starts again with nothing known; Esc at angle A ends.
  Session t;
  play(t, "30{Enter}{Esc}{Screen}{Esc}", triangles_dialogue);
  EXPECT_TRUE(t.shot(0).shows(22, 1, "Enter Angle A:████████ "));
  EXPECT_TRUE(t.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(t.ended);
  EXPECT_TRUE(t.now().shows(22, 1, kBlank59));  // rows 22 and 23 cleared
  EXPECT_TRUE(t.now().shows(23, 1, kBlank59));
}

}  // namespace
}  // namespace qv::test
