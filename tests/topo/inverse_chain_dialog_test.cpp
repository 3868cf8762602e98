// Lot summary and radial inverse: the inverse chain walked corner to corner or radially.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lines.hpp"
#include "points.hpp"
#include "topo/utility.hpp"
#include "utility_session.hpp"

namespace qv::test {
namespace {

using topo::lot_summary_dialogue;
using topo::radial_inverse_dialogue;

const std::string kBlank59(59, ' ');

// A square of side 100: 1 (1000, 1000), 2 (1100, 1000), 3 (1100, 1100), 4 (1000, 1100).
void place_square(Session& s) {
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1100.0, 1000.0);
  place(s.job, 3, 1100.0, 1100.0);
  place(s.job, 4, 1000.0, 1100.0);
}

TEST(LotSummaryDialogue, SquareLotEitherWayRound) {
  for (const char* walk :
       {"2{Enter}3{Enter}4{Enter}1{Enter}", "4{Enter}3{Enter}2{Enter}1{Enter}"}) {
    Session s;
    place_square(s);
    s.job.occupied = 3;
    printer_on(s, 30);
    play(s, std::string("{Screen}LOT 7{Enter}{Screen}1{Enter}{Screen}") + walk,
         lot_summary_dialogue);
    ASSERT_TRUE(s.ended) << walk;
    EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Page Heading: ")) << walk;
    EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: LOT SUMMARY   ")) << walk;
    EXPECT_TRUE(s.shot(1).shows(17, 2, "LOT 7")) << walk;
    EXPECT_TRUE(s.shot(1).shows(18, 5, "POINT BEARING    DISTANCE    COORDINATES")) << walk;
    EXPECT_TRUE(s.shot(1).shows(22, 1, "Inverse FROM Point #: ")) << walk;
    EXPECT_TRUE(s.shot(2).shows(22, 22, " 1           TO Point #: ")) << walk;
    EXPECT_TRUE(s.shot(2).shows(24, 35, "(-RAD PT.)=INV. CURVE")) << walk;
    EXPECT_TRUE(s.now().shows(19, 12, "AREA =    10000.0 S.F.,    0.230 ACRES")) << walk;
    // The closing course, without mode letters.
    EXPECT_TRUE(s.now().shows(16, 2, "      ")) << walk;
    EXPECT_TRUE(s.now().shows(16, 19, "    100.000")) << walk;
    EXPECT_EQ(s.job.area, 0.0) << walk;
    EXPECT_EQ(s.job.occupied, 3) << walk;  // put back
    const std::vector<std::string> lines = s.printed_lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\f");  // a new sheet, no page header
    EXPECT_EQ(lines[1], "      LOT 7");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "     POINT BEARING     DISTANCE  COORDINATES              ELEV");
    EXPECT_EQ(lines[4], "     ----- ----------  -------- ------------------------- --------");
    EXPECT_TRUE(s.prints({"", "                 AREA =    10000.0 S.F.,    0.230 ACRES", ""}));
    EXPECT_EQ(s.job.printer_lines, 4 + 1 + 8 + 3) << walk;
  }
}

TEST(LotSummaryDialogue, CurveCoursesAddOrTakeTheirSegment) {
  struct Case {
    const char* keys;
    const char* area;
  };
  // 1 (1000, 1000), 2 (1000, 1050), curve about 5 (1050, 1050) to 3 (1050, 1100), 4 (1050,
  // 1000): the arc bulges out of the chord polygon of 3750.
  const Case cases[] = {
      {"1{Enter}2{Enter}-5{Enter}3{Enter}4{Enter}1{Enter}",
       "AREA =     4463.5 S.F.,    0.102 ACRES"},
      {"1{Enter}4{Enter}3{Enter}-5{Enter}2{Enter}1{Enter}",
       "AREA =     4463.5 S.F.,    0.102 ACRES"},
  };
  for (const Case& c : cases) {
    Session s;
    place(s.job, 1, 1000.0, 1000.0);
    place(s.job, 2, 1000.0, 1050.0);
    place(s.job, 3, 1050.0, 1100.0);
    place(s.job, 4, 1050.0, 1000.0);
    place(s.job, 5, 1050.0, 1050.0);
    play(s, std::string("L{Enter}") + c.keys, lot_summary_dialogue);
    ASSERT_TRUE(s.ended) << c.keys;
    EXPECT_TRUE(s.now().shows(19, 12, c.area)) << c.keys;
  }
}

TEST(LotSummaryDialogue, CurveReportAndRadiiTest) {
  Session s;
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1000.0, 1050.0);
  place(s.job, 3, 1050.0, 1100.014);
  place(s.job, 6, 1050.0, 1100.016);
  place(s.job, 5, 1050.0, 1050.0);
  printer_on(s);
  play(s, "L{Enter}1{Enter}2{Enter}-5{Enter}{Screen}6{Enter}{Screen}3{Enter}{Screen}",
       lot_summary_dialogue);
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Radius Point #:  5 "));
  EXPECT_TRUE(s.shot(0).shows(23, 29, "Enter EC Point #: "));
  EXPECT_TRUE(s.shot(1).shows(22, 29, "RADII ARE UNEQUAL,    "));
  EXPECT_TRUE(s.shot(1).shows(23, 29, "Enter EC Point #: "));
  EXPECT_EQ(s.beeps, 1);
  const Shown after = s.shot(2);
  EXPECT_TRUE(after.shows(15, 6, "RADIAL BEARING: SE  0.0000"));
  EXPECT_TRUE(after.shows(16, 2, "    CURVE: DELTA= 90.0000  TO THE LEFT, RADIUS=   50.007"));
  EXPECT_TRUE(after.shows(17, 13, "ARC=   78.551, TAN=   50.007, CHORD=   70.721"));
  EXPECT_TRUE(after.shows(18, 5, " 5     Radius Point"));
  EXPECT_TRUE(after.shows(19, 5, " 3     End Curve"));
  EXPECT_TRUE(after.shows(22, 22, " 3           TO Point #: "));
  EXPECT_EQ(s.job.occupied, 3);
  EXPECT_EQ(s.job.last_curve_direction, " TO THE LEFT");
  EXPECT_TRUE(s.prints({"        RADIAL BEARING: SE  0.0000",
                        "        CURVE:  DELTA= 90.0000  TO THE LEFT, RADIUS=   50.007",
                        "                ARC=   78.551, TAN=   50.007, CHORD=   70.721"}));
}

// Radials exactly opposite: the side is asked, and the half circle is the lot.
TEST(LotSummaryDialogue, HalfCircleAsksItsSide) {
  Session s;
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1000.0, 1100.0);
  place(s.job, 5, 1000.0, 1050.0);
  play(s, "L{Enter}1{Enter}2{Enter}-5{Enter}1{Enter}{Screen}{Esc}1{Enter}R", lot_summary_dialogue);
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Curve to the Right or Left (R/L)? "));
  ASSERT_TRUE(s.ended);
  EXPECT_TRUE(s.now().shows(19, 12, "AREA =     3927.0 S.F.,    0.090 ACRES"));
  EXPECT_EQ(s.job.last_curve_direction, "TO THE RIGHT");
}

TEST(LotSummaryDialogue, ZeroRefusedAndEscLeaves) {
  Session s;
  place_square(s);
  s.job.occupied = 2;
  play(s, "L{Enter}0+{Esc}{Screen}", lot_summary_dialogue);
  EXPECT_EQ(s.beeps, 2);
  ASSERT_TRUE(s.ended);
  EXPECT_TRUE(s.now().shows(22, 1, kBlank59));
  EXPECT_TRUE(s.now().shows(23, 1, kBlank59));
  EXPECT_EQ(s.job.occupied, 2);
  Session t;
  play(t, "{Esc}", lot_summary_dialogue);
  EXPECT_TRUE(t.ended);
  EXPECT_TRUE(t.printed().empty());
}

// A lot left before it closed: on leaving, the closing course and the area are offered.
TEST(LotSummaryDialogue, LotLeftOpenOffersItsClosing) {
  Session s;
  place_square(s);
  play(s, "L{Enter}1{Enter}2{Enter}3{Enter}{Esc}{Esc}{Screen}Y", lot_summary_dialogue);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "CLOSE THE LOT AND SHOW ITS AREA (Y/N)? "));
  ASSERT_TRUE(s.ended);
  EXPECT_TRUE(s.now().shows(16, 2, "      SW  45.0000    141.421"));
  EXPECT_TRUE(s.now().shows(17, 5, " 1 "));
  EXPECT_TRUE(s.now().shows(19, 12, "AREA =     5000.0 S.F.,    0.115 ACRES"));
  EXPECT_EQ(s.job.area, 0.0);

  Session n;
  place_square(n);
  play(n, "L{Enter}1{Enter}2{Enter}3{Enter}{Esc}{Esc}N", lot_summary_dialogue);
  ASSERT_TRUE(n.ended);
  EXPECT_TRUE(n.now().shows(19, 5, " 3 "));  // the last corner's point line stays last
}

// Esc at TO and a new FROM point start the lot again: the courses walked before it are not
// part of the lot that closes.
TEST(LotSummaryDialogue, ANewFirstCornerStartsTheAreaAgain) {
  Session s;
  place_square(s);
  play(s, "L{Enter}1{Enter}2{Enter}3{Enter}{Esc}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}",
       lot_summary_dialogue);
  ASSERT_TRUE(s.ended);
  EXPECT_TRUE(s.now().shows(19, 12, "AREA =    10000.0 S.F.,    0.230 ACRES"));
}

TEST(RadialInverseDialogue, FromOnePointWithLines) {
  Session s;
  place_square(s);
  s.job.lines_on = true;
  s.job.occupied = 1;
  play(s, "{Screen}0{Screen}{Enter}3{Enter}{Screen}4{Enter}{Esc}{Esc}", radial_inverse_dialogue);
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: RADIAL INVERSE"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Inverse FROM Point #: 1 "));
  EXPECT_TRUE(s.shot(2).shows(22, 22, " 1           TO Point #: "));
  EXPECT_TRUE(s.shot(2).shows(18, 2, "RAD   NE  45.0000    141.421"));
  EXPECT_TRUE(s.shot(2).shows(19, 5, " 3 "));
  ASSERT_TRUE(s.ended);
  EXPECT_EQ(s.job.occupied, 1);
  const std::vector<int> want = {-1, 1, 3, -1, -1, 1, 4, -1};
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(s.job.lines[i + 1], want[i]) << i;
  EXPECT_EQ(s.job.next_line, 9);
}

// "0" at FROM: the occupied point, whose point line comes first only while the start line is
// pending; with nothing occupied "0" beeps.
TEST(RadialInverseDialogue, ZeroTakesTheOccupiedPoint) {
  for (bool pending : {true, false}) {
    Session s;
    place_square(s);
    s.job.occupied = 2;
    s.job.start_line_pending = pending;
    play(s, "0{Screen}", radial_inverse_dialogue);
    EXPECT_EQ(s.shot(0).shows(19, 5, " 2     - - - -"), pending) << pending;
    EXPECT_FALSE(s.job.start_line_pending) << pending;
    EXPECT_TRUE(s.shot(0).shows(22, 22, " 2           TO Point #: ")) << pending;
  }
  Session none;
  place_square(none);
  play(none, "0{Screen}", radial_inverse_dialogue);
  EXPECT_EQ(none.beeps, 1);
  EXPECT_TRUE(none.shot(0).shows(22, 1, "Inverse FROM Point #: "));
}

// Fewer than four entries free: no line is stored, and the user is told.
TEST(RadialInverseDialogue, FullLineListStoresNoLine) {
  Session s;
  place_square(s);
  s.job.lines_on = true;
  s.job.next_line = core::kLineListSize - 2;
  play(s, "1{Enter}3{Enter}{Screen}", radial_inverse_dialogue);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "LINE LIST FULL, NO LINE STORED"));
  EXPECT_EQ(s.job.next_line, core::kLineListSize - 2);
  EXPECT_EQ(s.job.lines[core::kLineListSize - 2], 0);
  EXPECT_EQ(s.job.occupied, 3);
}

}  // namespace
}  // namespace qv::test
