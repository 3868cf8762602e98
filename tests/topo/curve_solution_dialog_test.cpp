// Curve solutions: delta or radius and one more element, the report, each refusal, Esc back.
#include <gtest/gtest.h>

#include <string>

#include "topo/utility.hpp"
#include "utility_session.hpp"

namespace qv::test {
namespace {

using topo::curve_solutions_dialogue;

const std::string kBlank59(59, ' ');

TEST(CurveSolutionsDialogue, FieldsStandWhereTheyBelong) {
  Session s;
  play(s, "{Screen} {Screen}100{Enter}{Screen} {Screen} {Screen} {Screen}",
       curve_solutions_dialogue);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Delta:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: CURVE SOLUTION"));
  EXPECT_TRUE(s.shot(1).shows(22, 23, "Radius:"));
  EXPECT_TRUE(s.shot(2).shows(22, 40, "Arc Length:"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Tangent:\u2588"));
  EXPECT_TRUE(s.shot(3).shows(23, 17, std::string(43, ' ')));  // the hint gone
  EXPECT_TRUE(s.shot(4).shows(23, 23, "Chord:"));
  EXPECT_TRUE(s.shot(5).shows(23, 40, "Ext Dist:"));
}

TEST(CurveSolutionsDialogue, CompletedAndReported) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
  };
  const char* quarter = "CURVE DATA: DELTA= 90.0000, RAD=  100.000, ARC=  157.080";
  const char* quarter2 = "TAN=  100.000, CHORD=  141.421, EXT=   41.421, MID ORD=   29.289";
  const Case cases[] = {
      {"90{Enter}100{Enter}", quarter, quarter2},
      {"90{Enter} 157.0796{Enter}", quarter, quarter2},     // radius from the arc
      {"90{Enter}  100{Enter}", quarter, quarter2},         // from the tangent
      {" 100{Enter}  141.4214{Enter}", quarter, quarter2},  // delta from the chord
      {"90{Enter}    -41.4214{Enter}", quarter,
       "TAN=  100.000, CHORD=  141.422, EXT=   41.421, MID ORD=   29.289"},  // the external by
                                                                             // its magnitude
      {" 100{Enter} 100{Enter}", quarter, quarter2},  // delta from the tangent
      {" 100{Enter}  200{Enter}", "CURVE DATA: DELTA=180.0000, RAD=  100.000, ARC=  314.159",
       "TAN=99999.999, CHORD=  200.000, EXT=99999.999, MID ORD=  100.000"},
      // The middle ordinate of 12 deg 30 min at radius 1000: 1000 (1 - cos 6.25) = 5.9437.
      {"12.3{Enter}1000{Enter}", "CURVE DATA: DELTA= 12.3000, RAD= 1000.000, ARC=  218.166",
       "TAN=  109.518, CHORD=  217.734, EXT=    5.979, MID ORD=    5.944"},
  };
  for (const Case& c : cases) {
    Session s;
    printer_on(s);
    play(s, c.keys, curve_solutions_dialogue);
    EXPECT_TRUE(s.ended) << c.keys;
    const Shown shot = s.now();
    EXPECT_TRUE(shot.shows(18, 2, c.first)) << c.keys;
    EXPECT_TRUE(shot.shows(19, 9, c.second)) << c.keys;
    EXPECT_TRUE(shot.shows(22, 1, kBlank59)) << c.keys;
    EXPECT_TRUE(shot.shows(23, 1, kBlank59)) << c.keys;
    EXPECT_TRUE(s.prints({std::string("    ") + c.first, std::string("            ") + c.second}))
        << c.keys;
    EXPECT_EQ(s.job.printer_lines, 12) << c.keys;
  }
}

TEST(CurveSolutionsDialogue, RefusalsStartAgainAtDelta) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"  ", "DELTA AND/OR RADIUS MUST BE ENTERED"},
      {" 100{Enter}    ", "TWO KNOWNS MUST BE ENTERED"},
      {"45{Enter}     ", "TWO KNOWNS MUST BE ENTERED"},
      // A chord above twice the radius fits no circle.
      {" 100{Enter}  200.5{Enter}", "CHORD IS LONGER THAN 2 X RADIUS"},
      // Nor is a turn of a full circle or more a curve, typed or found from the arc.
      {"400{Enter}100{Enter}", "DELTA IS 360\u00B0 OR MORE"},
      {"360{Enter} 700{Enter}", "DELTA IS 360\u00B0 OR MORE"},
      {" 100{Enter}700{Enter}", "ARC IS A FULL CIRCLE OR MORE"},
  };
  for (const Case& c : cases) {
    Session s;
    printer_on(s);
    play(s, std::string(c.keys) + "{Screen}{Esc}", curve_solutions_dialogue);
    const Shown shot = s.shot(0);
    EXPECT_TRUE(shot.shows(21, 1, c.message)) << c.keys;
    EXPECT_TRUE(shot.shows(22, 1, "Enter Delta:")) << c.keys;
    EXPECT_TRUE(shot.shows(22, 21, std::string(39, ' '))) << c.keys;
    EXPECT_TRUE(shot.shows(23, 1, "(or <ESC> to quit)")) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    EXPECT_TRUE(s.printed().empty()) << c.keys;
  }
}

TEST(CurveSolutionsDialogue, EscGoesBackOneField) {
  Session s;
  play(s, " 100{Enter} {Esc}{Screen}{Esc}{Screen}50{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}",
       curve_solutions_dialogue);
  // Esc at the tangent: row 23 cleared, the arc asked again.
  EXPECT_TRUE(s.shot(0).shows(22, 40, "Arc Length:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, kBlank59));
  // Esc at the arc: its field cleared, the radius asked again.
  EXPECT_TRUE(s.shot(1).shows(22, 23, "Radius:"));
  EXPECT_TRUE(s.shot(1).shows(22, 40, std::string(19, ' ')));
  // Esc at the arc after a radius of 50; then Esc at the radius starts again.
  EXPECT_TRUE(s.shot(2).shows(22, 23, "Radius:\u2588"));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Enter Delta:\u2588"));
  EXPECT_TRUE(s.shot(3).shows(22, 21, std::string(39, ' ')));
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
}

}  // namespace
}  // namespace qv::test
