// Elevation boot (F4) and Edit topo file (F5), as the user types them.
#include <gtest/gtest.h>

#include <string>

#include "session.hpp"

namespace qv::test {
namespace {

// Points 10-13: 10 and 12 with elevations, 11 without, 13 missing.
Session with_points() {
  Session s;
  for (int p : {10, 11, 12}) {
    s.job.northing[p] = 100.0 * p;
    s.job.easting[p] = 50.0 * p;
  }
  s.job.elevation[10] = 100.0f;
  s.job.elevation[12] = 20.0f;
  s.job.description[10] = "BM";
  s.job.occupied = 11;
  return s;
}

TEST(ElevationBoot, ARangeBootsOnlyThePointsWithElevations) {
  Session s = with_points();
  s.run("T{F4}10{Enter}{Screen}13{Enter}{Screen}-2.5{Enter}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "FIRST Point # to boot: "));
  EXPECT_TRUE(s.shot(0).shows(22, 30, "LAST Point # ( 10 ): "));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Amount of Elevation Boot: "));
  const Shown after = s.shot(2);
  EXPECT_TRUE(
      after.shows(18, 5, " 10    Elev. booted       N   1000.000, E    500.000   97.500 BM"));
  EXPECT_TRUE(after.shows(19, 5, " 12    Elev. booted       N   1200.000, E    600.000   17.500"));
  EXPECT_TRUE(after.shows(17, 2, std::string(56, ' ')));  // nothing for 11 and 13
  EXPECT_TRUE(after.shows(21, 1, "BOOT ELEV. OF ANOTHER GROUP OF POINTS?"));
  EXPECT_TRUE(after.shows(22, 1, "FIRST Point # to boot: "));
  EXPECT_FLOAT_EQ(s.job.elevation[10], 97.5f);
  EXPECT_FLOAT_EQ(s.job.elevation[11], 0.0f);
  EXPECT_FLOAT_EQ(s.job.elevation[12], 17.5f);
  EXPECT_EQ(s.job.northing[13], 0.0);
  EXPECT_EQ(s.job.occupied, 11);  // put back
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
}

TEST(ElevationBoot, EmptyLastIsTheFirstAndAReversedRangeChangesNothing) {
  Session s = with_points();
  s.run("T{F4}12{Enter}{Enter}{Screen}2.5{Enter}12{Enter}10{Enter}1{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 30, "LAST Point #: 12          "));
  EXPECT_FLOAT_EQ(s.job.elevation[12], 22.5f);
  EXPECT_FLOAT_EQ(s.job.elevation[10], 100.0f);
  EXPECT_TRUE(s.shot(1).shows(21, 1, "BOOT ELEV. OF ANOTHER GROUP OF POINTS?"));
}

TEST(ElevationBoot, ABootToZeroLeavesNoElevation) {
  Session s = with_points();
  s.run("T{F4}10{Enter}{Enter}-100{Enter}10{Enter}{Enter}5{Enter}{Esc}");
  EXPECT_FLOAT_EQ(s.job.elevation[10], 0.0f);  // the second boot skipped it
}

TEST(ElevationBoot, RefusalsAndEscSteps) {
  Session s = with_points();
  s.run("T{F4}0+{Screen}10{Enter}0{Screen}{Esc}{Screen}10{Enter}{Enter}{Esc}{Screen}");
  EXPECT_EQ(s.beeps, 3);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "FIRST Point # to boot: "));
  EXPECT_TRUE(s.shot(1).shows(22, 30, "LAST Point # ( 10 ): "));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "FIRST Point # to boot: "));
  EXPECT_TRUE(s.shot(3).shows(22, 30, "LAST Point # ( 10 ): "));
  EXPECT_TRUE(s.shot(3).shows(23, 1, std::string(59, ' ')));
}

TEST(EditTopoFile, ANewPointIsTypedInFieldByField) {
  Session s = with_points();
  s.run(
      "T{F5}5{Enter}{Screen}{Enter}{Screen}100{Enter}200{Enter}{Screen}50.5{Enter}{Screen}"
      "BM{Enter}{Screen}{Esc}");
  // The number as text, with its leading blank, over the prompt.
  EXPECT_TRUE(s.shot(0).shows(22, 1, " 5    Northing(      0.000):"));
  // Enter on a northing of 0 is refused: the northing is asked again.
  EXPECT_EQ(s.beeps, 1);
  EXPECT_TRUE(s.shot(1).shows(22, 7, "Northing(      0.000):"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, " 5    Northing:    100.000 Easting:    200.000 "));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Elev.(   0.000): "));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Elev.:   50.500           Desc.():"));
  EXPECT_TRUE(
      s.shot(4).shows(19, 5, " 5     Edited to . . .    N    100.000, E    200.000   50.500 BM"));
  EXPECT_TRUE(s.shot(4).shows(22, 1, "Point #:"));
  EXPECT_TRUE(s.shot(4).shows(21, 60, "OCCUPIED PT: 5"));
  EXPECT_EQ(s.job.description[5], "BM");
  EXPECT_EQ(s.job.occupied, 5);  // Esc at the point prompt keeps the edited point
}

// An easting of 0, typed or kept by Enter, is refused with the beep and asked afresh.
TEST(EditTopoFile, AnEastingOfZeroIsAskedAgain) {
  for (const char* refused : {"{Enter}", "0{Enter}"}) {
    Session s = with_points();
    s.run(std::string("T{F5}5{Enter}100{Enter}") + refused + "{Screen}200{Enter}{Screen}");
    EXPECT_TRUE(s.shot(0).shows(22, 27, " Easting(      0.000):\u2588\u2588\u2588")) << refused;
    EXPECT_EQ(s.beeps, 1) << refused;
    EXPECT_TRUE(s.shot(1).shows(22, 1, " 5    Northing:    100.000 Easting:    200.000 "))
        << refused;
  }
}

TEST(EditTopoFile, EnterKeepsEveryValueAndZeroElevationRemovesIt) {
  Session s = with_points();
  s.run("T{F5}10{Enter}{Enter}{Enter}{Enter}{Enter}{Screen}+{Enter}{Enter}0{Enter} {Esc}");
  EXPECT_TRUE(
      s.shot(0).shows(19, 5, " 10    Edited to . . .    N   1000.000, E    500.000  100.000 BM"));
  // "+" is the point after the occupied point 10.
  EXPECT_EQ(s.job.occupied, 11);
  EXPECT_FLOAT_EQ(s.job.elevation[10], 100.0f);
  EXPECT_FLOAT_EQ(s.job.elevation[11], 0.0f);
  EXPECT_EQ(s.job.description[11], "");
}

TEST(EditTopoFile, EscAtTheNorthingPutsBackTheFirstOccupiedPoint) {
  Session s = with_points();
  s.run("T{F5}10{Enter}{Enter}{Enter}5{Enter}X{Enter}12{Enter}{Esc}{Screen}{Esc}");
  EXPECT_FLOAT_EQ(s.job.elevation[10], 5.0f);
  EXPECT_EQ(s.job.description[10], "X");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Point #:"));
  EXPECT_EQ(s.job.occupied, 11);
  EXPECT_EQ(s.job.current_n, 1100.0);
}

TEST(EditTopoFile, EscStepsBackAndPlusStopsAtMaxpt) {
  Session s = with_points();
  s.run("T{F5}10{Enter}{Enter}{Esc}{Screen}{Enter}{Enter}{Esc}{Screen}{Enter}{Enter}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, " 10   Northing(   1000.000):"));
  EXPECT_TRUE(s.shot(1).shows(22, 27, " Easting(    500.000):"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Elev.( 100.000): "));
  Session m(20);
  m.job.northing[20] = 1.0;
  m.job.occupied = 20;
  m.run("T{F5}+{Screen}");
  EXPECT_TRUE(m.shot(0).shows(21, 1, "CANNOT USE POINT # > 20"));
}

}  // namespace
}  // namespace qv::test
