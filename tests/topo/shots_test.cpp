// Traverse elevation, Stadia and Radial topo: the setup, the backsight, the foresight shots
// and what each mode does after a shot, as the user types them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session.hpp"

namespace qv::test {
namespace {

// Point 1 at N 1000, E 1000 with ground elevation 100.
Session with_setup(int maxpt = 100) {
  Session s(maxpt);
  s.job.northing[1] = 1000.0;
  s.job.easting[1] = 1000.0;
  s.job.elevation[1] = 100.0f;
  return s;
}

// Setup on 1 with HI 5 and a backsight SW 45 (the backsight direction is azimuth 45).
constexpr const char* kSetup = "1{Enter}5{Enter}3{Enter}45{Enter}";

TEST(TraverseElevation, AShotWithADifferenceOfElevationAndTheNewSetup) {
  Session s = with_setup();
  s.run(std::string("T{F1}") + kSetup + "{Screen}" +
        "{Enter}90{Enter}2{Enter}100{Enter}5{Enter}SHOT{Enter}+{Screen}4.5{Enter}{Screen}");
  const Shown setup = s.shot(0);
  EXPECT_TRUE(setup.shows(17, 5, " 1     - - - - - - - - -  N   1000.000, E   1000.000  100.000"));
  EXPECT_TRUE(setup.shows(
      18, 2, "TRAVERSE ELEV- Setup Point #:    1, Ground Elev: 100.000, HI Above Gr: 5.000"));
  EXPECT_TRUE(setup.shows(19, 16, "BackSight Bearing: SW  45.0000"));
  EXPECT_TRUE(setup.shows(22, 1, "FS Angle Code (7): "));
  EXPECT_TRUE(setup.shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(setup.shows(25, 60, "MODE: TRAVERSE ELEV"));
  // AR 90 from the backsight direction 45: azimuth 315, NW 45.
  const Shown shot = s.shot(1);
  EXPECT_TRUE(shot.shows(16, 2, "      Delta Elev:   2.000, Rod: 5.000"));
  EXPECT_TRUE(shot.shows(17, 2, "      AR  90.0000"));
  EXPECT_TRUE(shot.shows(18, 2, "TRA   NW  45.0000    100.000"));
  EXPECT_TRUE(
      shot.shows(19, 5, " 2     - - - - - - - - -  N   1070.711, E    929.289  102.000 SHOT"));
  EXPECT_TRUE(shot.shows(22, 1, "New Setup Point:    2, HI above gr:"));
  EXPECT_TRUE(shot.shows(21, 60, "OCCUPIED PT: 2"));
  EXPECT_TRUE(s.shot(2).shows(19, 2, "New Setup Point:    2, HI Above Gr: 4.500"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "FS Angle Code (7): "));
  EXPECT_FLOAT_EQ(s.job.elevation[2], 102.0f);
  EXPECT_EQ(s.job.description[2], "SHOT");
  EXPECT_NEAR(s.job.northing[2], 1000.0 + 100.0 * std::cos(315.0 * M_PI / 180.0), 1e-6);
  EXPECT_EQ(s.job.occupied, 2);
}

TEST(TraverseElevation, TheNextSetupTurnsFromTheShotBeforeAndTakesItsElevation) {
  Session s = with_setup();
  // From 2 the backsight direction is the shot's (315): AR 180 goes on NW; the rod default is
  // the new HI.
  s.run(std::string("T{F1}") + kSetup + "{Enter}90{Enter}2{Enter}100{Enter}5{Enter}{Enter}+" +
        "4{Enter}{Enter}180{Enter}1{Enter}100{Enter}{Screen}{Enter}{Enter}+{Esc}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(23, 37, "Rod ( 4.000): "));
  EXPECT_NEAR(s.job.northing[3], 1000.0 + 200.0 * std::cos(315.0 * M_PI / 180.0), 1e-6);
  EXPECT_NEAR(s.job.easting[3], 1000.0 - 200.0 * std::sin(45.0 * M_PI / 180.0), 1e-6);
  EXPECT_FLOAT_EQ(s.job.elevation[3], 102.0f + 4.0f + 1.0f - 4.0f);
  EXPECT_EQ(s.job.occupied, 3);  // Esc at the new setup leaves the last point occupied
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
}

TEST(TraverseElevation, ABlankDifferenceHasNoElevationAndTheNextSetupAsksItsGround) {
  Session s = with_setup();
  s.run(std::string("T{F1}") + kSetup + "{Enter}90{Enter} 100{Enter}{Screen}{Enter}+{Screen}" +
        "96.5{Enter}{Screen}5{Enter}{Enter}0{Enter}0{Enter}50{Enter}5{Enter}{Enter}+{Esc}");
  // No rod is asked: the description follows the distance.
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Description (): "));
  EXPECT_FALSE(s.shot(0).shows(23, 37, "Rod"));
  EXPECT_FLOAT_EQ(s.job.elevation[2], 96.5f);  // the ground typed at the new setup
  EXPECT_TRUE(s.shot(1).shows(18, 2, "TRA   NW  45.0000    100.000"));  // no Delta Elev line
  EXPECT_TRUE(s.shot(1).shows(17, 2, "      AR  90.0000"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Ground Elev:"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "New Setup Point:    2, HI above gr:"));
  // The shot from 2 reduces from the ground typed there, not from 0.
  EXPECT_FLOAT_EQ(s.job.elevation[3], 96.5f + 5.0f - 5.0f);
}

TEST(TraverseElevation, EscAtTheForesightAsksTheHiOfTheSameSetup) {
  Session s = with_setup();
  s.run(std::string("T{Alt-P} {F1}") + kSetup + "{Esc}{Screen}6{Enter}{Screen}{Esc}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "New Setup Point:    1, HI above gr:"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(1).shows(19, 2, "New Setup Point:    1, HI Above Gr: 6.000"));
  EXPECT_TRUE(s.shot(1).shows(23, 37, std::string(22, ' ')));
  EXPECT_TRUE(s.prints({"   New Setup Point:    1, HI Above Gr: 6.000"}));
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
  EXPECT_EQ(s.job.occupied, 1);
}

TEST(TraverseElevation, ZenithAndSlopeDistance) {
  Session s = with_setup();
  s.run(std::string("{Alt-Z}T{F1}") + kSetup +
        "{Enter}90{Enter}0{Enter}100{Enter}{Enter}{Enter}+{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(16, 2, "      Zen. Ang: 90.0000, S/Dist:  100.000, Rod: 5.000"));
  EXPECT_TRUE(s.shot(0).shows(18, 2, "TRA   NW  45.0000    100.000"));
  EXPECT_NEAR(s.job.elevation[2], 100.0f, 1e-4);
}

// A new setup's height from 0 up to 100: another is refused with the beep and asked afresh.
TEST(TraverseElevation, ANewSetupsHeightOutOfRangeIsAskedAgain) {
  for (const char* refused : {"100", "-1", "250.5"}) {
    Session s = with_setup();
    s.run(std::string("T{F1}") + kSetup + "{Esc}" + refused + "{Enter}{Screen}6{Enter}{Screen}");
    EXPECT_TRUE(s.shot(0).shows(22, 1, "New Setup Point:    1, HI above gr:█████")) << refused;
    EXPECT_EQ(s.beeps, 1) << refused;
    EXPECT_TRUE(s.shot(1).shows(19, 2, "New Setup Point:    1, HI Above Gr: 6.000")) << refused;
  }
}

// While the ground typed at a new setup is 0, a refused height asks the ground again too.
TEST(TraverseElevation, ARefusedHeightAsksAGroundOfZeroAgain) {
  Session s = with_setup();
  s.run(std::string("T{F1}") + kSetup + "{Enter}90{Enter} 100{Enter}{Enter}+" +
        "0{Enter}100{Enter}{Screen}96.5{Enter}5{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Ground Elev:█"));
  EXPECT_EQ(s.beeps, 1);
  EXPECT_FLOAT_EQ(s.job.elevation[2], 96.5f);
  EXPECT_TRUE(s.shot(1).shows(19, 2, "New Setup Point:    2, HI Above Gr: 5.000"));
}

TEST(Stadia, ReductionRoundingAndPrinterLines) {
  Session s = with_setup();
  s.run(std::string("T{Alt-P} {F2}") + kSetup +
        "{Enter}90{Enter}2{Enter}250{Enter}4.5{Enter}TREE{Enter}10{Enter}{Screen}" +
        "{Enter}180{Enter}-2{Enter}250{Enter}{Enter}{Enter}+{Screen}{Esc}");
  const Shown one = s.shot(0);
  EXPECT_TRUE(
      one.shows(14, 2, "STADIA - Setup Point #:   1, Ground Elev: 100.000, HI Above Gr: 5.000"));
  EXPECT_TRUE(one.shows(16, 2, "      Vert Ang:  2.0000, Stadia Int:  250.000, Rod: 4.500"));
  EXPECT_TRUE(one.shows(18, 2, "STA   NW  45.0000    249.696"));
  // 100 + 5 - 4.5 + 250 sin(4 deg) / 2 = 109.2196, kept to a tenth and shown so.
  EXPECT_TRUE(
      one.shows(19, 5, " 10    - - - - - - - - -  N   1176.561, E    823.439  109.2   TREE"));
  EXPECT_FLOAT_EQ(s.job.elevation[10], 109.2f);
  // The setup is occupied again, the second shot turns from the backsight: NE 45.
  EXPECT_TRUE(one.shows(21, 60, "OCCUPIED PT: 1"));
  EXPECT_TRUE(s.shot(1).shows(18, 2, "STA   NE  45.0000    249.696"));
  EXPECT_TRUE(s.shot(1).shows(16, 2, "      Vert Ang: -2.0000, Stadia Int:  250.000, Rod: 4.500"));
  EXPECT_FLOAT_EQ(s.job.elevation[11], 91.8f);
  EXPECT_EQ(s.job.description[11], "TREE");  // the default taken
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_TRUE(s.prints({
      "   STADIA - Setup Point #:    1, Ground Elev: 100.000, HI Above Gr: 5.000",
      "                  BackSight Bearing: SW 45.0000",
      "",
      "          Vert Ang:  2.0000, Stadia Int:  250.000, Rod: 4.500",
      "          AR  90.0000",
      "    STA   NW  45.0000    249.696",
      "      10   - - - - - - - - -  N   1176.561, E    823.439  109.2   TREE",
  }));
  EXPECT_TRUE(
      s.prints({"      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE NOT YET "
                "CREATED",
                "", "      1    - - - - - - - - -  N   1000.000, E   1000.000  100.0   "}));
}

TEST(Stadia, ZenithFacesLeftAndRightGiveTheSameShot) {
  for (const char* zenith : {"88", "272"}) {
    Session s = with_setup();
    s.run(std::string("{Alt-Z}T{F2}") + kSetup + "{Enter}90{Enter}" + zenith +
          "{Enter}250{Enter}{Enter}{Enter}+{Esc}");
    EXPECT_NEAR(s.job.elevation[2], 108.7f, 1e-4) << zenith;
  }
}

TEST(RadialTopo, EveryShotTurnsFromTheBacksight) {
  Session s = with_setup();
  s.run(std::string("T{F3}") + kSetup + "{Enter}90{Enter}0{Enter}100{Enter}{Enter}A{Enter}+" +
        "{Enter}180{Enter}0{Enter}100{Enter}{Enter}{Enter}+{Screen}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(14, 2, "RAD   NW  45.0000    100.000"));
  EXPECT_TRUE(s.shot(0).shows(18, 2, "RAD   NE  45.0000    100.000"));
  EXPECT_TRUE(
      s.shot(0).shows(19, 5, " 3     - - - - - - - - -  N   1070.711, E   1070.711  100.000 A"));
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_DOUBLE_EQ(s.job.last_azimuth, 45.0);  // the backsight direction put back
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Select TOPO function"));
  EXPECT_TRUE(s.shot(1).shows(25, 60, "MODE: SELECT"));
}

TEST(ShotEngine, ANewSetupPointIsKeyedInAndItsGroundStored) {
  Session s;
  s.run(
      "T{F3}7{Enter}500{Enter}600{Enter}{Screen}CP{Enter}{Screen}88.25{Enter}{Screen}{Esc}"
      "{Esc}{F3}7{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 20, "Point Description: "));
  EXPECT_TRUE(s.shot(1).shows(22, 20, "Ground Elev:"));
  EXPECT_TRUE(s.shot(1).shows(19, 5, " 7     - - - - - - - - -  N    500.000, E    600.000"));
  EXPECT_TRUE(s.shot(2).shows(22, 32, "  88.250"));
  EXPECT_TRUE(s.shot(2).shows(22, 42, "HI above gr:"));
  EXPECT_EQ(s.job.description[7], "CP");
  EXPECT_FLOAT_EQ(s.job.elevation[7], 88.25f);
  // A second run takes the stored ground without asking.
  EXPECT_TRUE(s.shot(3).shows(22, 20, "Ground Elev:  88.250"));
  EXPECT_TRUE(s.shot(3).shows(22, 42, "HI above gr:"));
}

TEST(ShotEngine, RefusalsAndTheirMessages) {
  struct Case {
    const char* keys;  // after "T{F3}"
    int row, col;
    const char* text;
    int beeps;
  };
  const Case cases[] = {
      // "0" with no occupied point.
      {"0{Enter}", 21, 1, "POINT DOES NOT EXIST,", 1},
      {"+", 22, 1, "Setup Point #:", 1},
      // HI of 100 is asked again.
      {"1{Enter}100{Enter}", 22, 42, "HI above gr:", 1},
      {"1{Enter}5{Enter}3{Enter}90.0001{Enter}", 21, 1, "ANGLE > 90, PLEASE RE-ENTER", 1},
      {"1{Enter}5{Enter}6{Enter}", 23, 1, "BS Angle Code: ", 1},
      // Code 1 takes an azimuth above 90.
      {"1{Enter}5{Enter}1{Enter}135{Enter}", 19, 16, "BackSight Bearing: NE 135.0000", 0},
      {"1{Enter}5{Enter}3{Enter}45{Enter}0", 22, 1, "FS Angle Code (7): ", 1},
      {"1{Enter}5{Enter}3{Enter}45{Enter}2{Enter}91{Enter}", 21, 1, "ANGLE > 90, PLEASE RE-ENTER",
       1},
      {"1{Enter}5{Enter}3{Enter}45{Enter}{Enter}1{Enter}1{Enter}1{Enter}-1{Enter}", 23, 37,
       "Rod ( 5.000): ", 1},
      {"1{Enter}5{Enter}3{Enter}45{Enter}{Enter}1{Enter}1{Enter}1{Enter}{Enter}{Enter}0{Enter}", 24,
       42, "Point #: ", 1},
      {"1{Enter}5{Enter}3{Enter}45{Enter}{Enter}1{Enter}1{Enter}1{Enter}{Enter}{Enter}1{Enter}", 21,
       1, "OVERWRITE EXISTING POINT (Y/N)? ", 1},
  };
  for (const Case& c : cases) {
    Session s = with_setup();
    s.job.occupied = 0;
    if (std::string(c.keys) == "0{Enter}") s.job.northing[1] = 0.0;
    s.run(std::string("T{F3}") + c.keys + "{Screen}");
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
  }
}

TEST(ShotEngine, PlusStopsAtMaxpt) {
  Session s = with_setup(20);
  s.job.northing[20] = 1.0;
  s.job.elevation[20] = 10.0f;
  s.run(
      "T{F3}20{Enter}5{Enter}3{Enter}45{Enter}{Enter}1{Enter}1{Enter}1{Enter}{Enter}{Enter}+"
      "{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "CANNOT USE POINT # > 20"));
  EXPECT_TRUE(s.shot(0).shows(24, 42, "Point #: "));
}

TEST(ShotEngine, OverwriteNoAsksThePointAgainYesStores) {
  Session s = with_setup();
  s.job.northing[2] = 5.0;
  s.run(std::string("T{F3}") + kSetup +
        "{Enter}90{Enter}1{Enter}10{Enter}{Enter}{Enter}2{Enter}N{Screen}2{Enter}Y{Esc}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, std::string(59, ' ')));
  EXPECT_TRUE(s.shot(0).shows(24, 42, "Point #: "));
  EXPECT_NEAR(s.job.northing[2], 1000.0 + 10.0 * std::cos(315.0 * M_PI / 180.0), 1e-6);
}

TEST(ShotEngine, EscStepsBackOnePromptAtATime) {
  struct Case {
    const char* keys;  // after the setup and "{Enter}90{Enter}", each ending in Esc
    int row, col;
    const char* text;  // the prompt asked again
  };
  const Case cases[] = {
      {"{Esc}", 22, 22, "Angle: "},
      {"1{Enter}{Esc}", 22, 39, "Delta Elev: "},
      {"1{Enter}10{Enter}{Esc}", 23, 1, "Horiz Distance: "},
      {"1{Enter}10{Enter}{Enter}{Esc}", 23, 37, "Rod ( 5.000): "},
      {"1{Enter}10{Enter}{Enter}X{Enter}{Esc}", 24, 1, "Description (): "},
      // Esc at the angle asks the code again.
      {"{Esc}{Esc}", 22, 1, "FS Angle Code (7): "},
      // Without an elevation the description steps back to the distance.
      {" 10{Enter}{Esc}", 23, 1, "Horiz Distance: "},
  };
  for (const Case& c : cases) {
    Session s = with_setup();
    s.run(std::string("T{F3}") + kSetup + "{Enter}90{Enter}" + c.keys + "{Screen}");
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.job.northing[2], 0.0) << c.keys;
  }
  // Esc from the backsight code goes back to the HI, from the HI to the setup point, and from
  // the setup point out of the function.
  Session s = with_setup();
  s.run("T{F3}1{Enter}5{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 42, "HI above gr:"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Setup Point #:"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Select TOPO function"));
}

TEST(ShotEngine, TheDefaultDescriptionOutlivesTheRun) {
  Session s = with_setup();
  s.run(std::string("T{F3}") + kSetup +
        "{Enter}90{Enter}1{Enter}10{Enter}{Enter}FENCE{Enter}+{Esc}{F2}" + kSetup +
        "{Enter}90{Enter}1{Enter}10{Enter}{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Description (FENCE): "));
}

TEST(ShotEngine, BacksightZeroKeepsTheLastDirection) {
  Session s = with_setup();
  // After a shot NW 45 the backsight "0" keeps its direction: the quadrant printed is the
  // reverse of the last code.
  s.run(std::string("T{F1}") + kSetup + "{Enter}90{Enter}1{Enter}10{Enter}{Enter}{Enter}+{Esc}" +
        "{F3}1{Enter}5{Enter}0{Screen}");
  EXPECT_TRUE(s.shot(0).shows(19, 16, "BackSight Bearing: SE  45.0000"));
}

TEST(ShotEngine, RecalledBearingsForTheBacksightAndAForesight) {
  Session s = with_setup();
  s.job.northing[5] = 900.0;  // due south of 1
  s.job.easting[5] = 1000.0;
  // Backsight recalled from 1 to 5: due south (SE 0) from the setup, the backsight direction north;
  // a missing TO point is said at column 35 and asked again.
  s.run(
      "T{F3}1{Enter}5{Enter}5{Enter}{Screen}0{Screen}9{Enter}{Screen}5{Enter}{Screen}"
      "5{Enter}{Screen}1{Enter}5{Enter}{Screen} 1{Enter}{Enter}+{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Recall Bearing FROM Point #: "));
  // "0" is the occupied point, not tested.
  EXPECT_TRUE(s.shot(1).shows(23, 29, " 1 "));
  EXPECT_TRUE(s.shot(1).shows(23, 35, "TO Point #: "));
  EXPECT_TRUE(s.shot(2).shows(21, 35, "POINT DOES NOT EXIST,"));
  EXPECT_TRUE(s.shot(3).shows(19, 16, "BackSight Bearing: SE   0.0000"));
  // The foresight's recall on row 22, its result shown there.
  EXPECT_TRUE(s.shot(4).shows(22, 1, "Recall Bearing FROM Point #: "));
  EXPECT_TRUE(s.shot(5).shows(22, 3, " Angle Code:  2 "));
  EXPECT_TRUE(s.shot(5).shows(22, 20, "Bearing:  0.0000"));
  EXPECT_TRUE(s.shot(5).shows(22, 39, "Delta Elev: "));
  EXPECT_TRUE(s.shot(6).shows(18, 2, "RAD   SE   0.0000      1.000"));
  EXPECT_NEAR(s.job.northing[2], 999.0, 1e-9);
}

TEST(ShotEngine, ADifferenceOf999KeepsItsElevation) {
  // No elevation is a mark of its own, never a value: 999 is a difference like any other.
  Session s = with_setup();
  s.run(std::string("T{F3}") + kSetup + "{Enter}90{Enter}999{Enter}10{Enter}{Enter}{Enter}+{Esc}");
  EXPECT_FLOAT_EQ(s.job.elevation[2], 100.0f + 5.0f - 5.0f + 999.0f);
}

TEST(ShotEngine, EscFromANewSetupsCoordinatesLeavesTheOccupiedPoint) {
  Session s = with_setup();
  s.job.occupied = 1;
  s.run("T{F3}7{Enter}500{Enter}600{Enter}{Esc}{Esc}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Setup Point #:"));
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_EQ(s.job.northing[7], 0.0);
  EXPECT_EQ(s.job.easting[7], 0.0);
}

TEST(ShotEngine, EscAtANewSetupsDescriptionAsksTheEastingAgain) {
  Session s = with_setup();
  s.run("T{F3}7{Enter}500{Enter}600{Enter}{Esc}{Screen}700{Enter}CP{Enter}{Esc}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 41, "Easting:"));
  EXPECT_TRUE(s.shot(0).shows(22, 22, std::string(19, ' ')));  // the description blanked it
  EXPECT_EQ(s.job.northing[7], 500.0);
  EXPECT_EQ(s.job.easting[7], 700.0);
  EXPECT_EQ(s.job.description[7], "CP");
}

// Each answer at the backsight's code, the last direction SE 30.1530: the backsight it gives
// stands in the setup report above the foresight code, with the job's last code looking the
// other way (the foresight's quadrant); a refused one leaves the prompt it asks again.
TEST(ShotEngine, TheBacksightByEachCode) {
  struct Case {
    const char* keys;
    int row;
    int col;
    std::string text;
    int beeps;
    int last_code;  // 0: not looked at
  };
  const Case cases[] = {
      // "0": the last direction is the foresight that reached the setup.
      {"0{Screen}", 19, 16, "BackSight Bearing: NW  30.1530", 0, 2},
      {"4{Enter}30{Enter}{Screen}", 19, 16, "BackSight Bearing: NW  30.0000", 0, 2},
      {"5{Enter}1{Enter}2{Enter}{Screen}", 19, 16, "BackSight Bearing: NE  90.0000", 0, 3},
      // The FROM point is not tested: from (0, 0) to point 1.
      {"5{Enter}8{Enter}1{Enter}{Screen}", 19, 16, "BackSight Bearing: NE  45.0000", 0, 3},
      {"5{Enter}1{Enter}9{Enter}{Screen}", 21, 35, "POINT DOES NOT EXIST,", 1, 0},
      {"5{Enter}{Esc}{Screen}", 23, 1, "BS Angle Code: █", 0, 0},
      {"-{Enter}{Screen}", 23, 1, "BS Angle Code: █", 1, 0},
      {"7{Enter}{Screen}", 23, 1, "BS Angle Code: █", 1, 0},
      {"2{Enter}{Esc}{Screen}", 23, 1, "BS Angle Code: █" + std::string(43, ' '), 0, 0},
      {"{Esc}{Screen}", 22, 42, "HI above gr:█████", 0, 0},
  };
  for (const Case& c : cases) {
    Session s = with_setup();
    s.job.northing[2] = 1000.0;
    s.job.easting[2] = 1100.0;
    s.job.last_code = 2;
    s.job.last_bearing = 30.1530;
    s.job.last_azimuth = 149.745;
    s.run(std::string("T{F3}1{Enter}5{Enter}") + c.keys);
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
    if (c.last_code != 0) {
      EXPECT_EQ(s.job.last_code, c.last_code) << c.keys;
    }
  }
}

}  // namespace
}  // namespace qv::test
