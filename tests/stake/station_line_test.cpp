// Station line (F1): key scripts through its prompts, messages, result lines, log and points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session.hpp"

namespace qv::test {
namespace {

// Point 1 at N 1000, E 1000.
Session with_base() {
  Session s;
  s.job.northing[1] = 1000.0;
  s.job.easting[1] = 1000.0;
  return s;
}

// Base point 1 at station 0, bearing NE 90 (east): the prompts up to the A/S question.
constexpr const char* kBase = "K{F1}1{Enter}{Enter}1{Enter}90{Enter}";
// Stations 0 to 100 by 25, offsets 10 and 10, from point 10.
constexpr const char* kRun = "A{Enter}100{Enter}10{Enter}{Enter}25{Enter}10{Enter}";

void expect_point(const Session& s, int p, double n, double e, const std::string& d) {
  EXPECT_NEAR(s.job.northing[p], n, 1e-6) << p;
  EXPECT_NEAR(s.job.easting[p], e, 1e-6) << p;
  EXPECT_EQ(s.job.description[p], d) << p;
}

TEST(StationLine, PromptsStandAtTheirRowsAndColumns) {
  Session s = with_base();
  s.run(
      "K{F1}{Screen}1{Enter}{Screen}{Enter}{Screen}1{Enter}{Screen}90{Enter}{Screen}"
      "A{Screen}{Enter}{Screen}100{Enter}{Screen}10{Enter}{Screen}{Enter}{Screen}25{Enter}"
      "{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Base Point #: █"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: STATION LINE  "));
  EXPECT_TRUE(s.shot(1).shows(22, 22, "Base Pt Station ( 0 ): █"));
  EXPECT_TRUE(s.shot(1).shows(21, 60, "OCCUPIED PT: 1 "));
  EXPECT_TRUE(s.shot(2).shows(22, 22, "Base Pt Station:  0         "));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Enter Angle Code: █"));
  EXPECT_TRUE(s.shot(3).shows(23, 22, "Angle: █"));
  EXPECT_TRUE(s.shot(4).shows(23, 1, "Autostationing or Specified station & offset (A/S)? █"));
  EXPECT_TRUE(s.shot(4).shows(24, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(4).shows(17, 2, "STATION LINE "));
  EXPECT_TRUE(
      s.shot(4).shows(18, 2, "   Base Point #: 1 , Station:  0 , Base Bearing: NE  90.0000"));
  EXPECT_TRUE(s.shot(4).shows(19, 2, "    1     - - - - - - - - -  N   1000.000, E   1000.000"));
  EXPECT_TRUE(s.shot(5).shows(23, 1, "First Sta. ( 0 ): █"));
  EXPECT_TRUE(s.shot(6).shows(23, 1, "First Sta.:  0 "));
  EXPECT_TRUE(s.shot(6).shows(23, 27, "Last Sta. ( 0 ): █"));
  EXPECT_TRUE(s.shot(7).shows(24, 1, "Left Offset: █"));
  EXPECT_TRUE(s.shot(8).shows(24, 27, "Right Offset( 10 ): █"));
  EXPECT_TRUE(s.shot(9).shows(24, 27, "Right Offset:  10 "));
  EXPECT_TRUE(s.shot(9).shows(25, 1, "Sta. Interval: █"));
  EXPECT_TRUE(s.shot(10).shows(25, 27, "First New Point #: █"));
  EXPECT_EQ(s.beeps, 0);
}

TEST(StationLine, AutostationingStakesEveryStationWithItsOffsets) {
  Session s = with_base();
  s.run(std::string("{Alt-P} {Alt-D}") + kBase + kRun + "{Screen}{Esc}");
  // Five stations of three points from point 10: centre, left (north of an east line), right.
  for (int i = 0; i < 5; ++i) {
    const double st = 25.0 * i;
    const std::string t = i == 0 ? "0" : std::to_string(25 * i);
    expect_point(s, 10 + 3 * i, 1000.0, 1000.0 + st, t + "-CL");
    expect_point(s, 11 + 3 * i, 1010.0, 1000.0 + st, t + "L10");
    expect_point(s, 12 + 3 * i, 990.0, 1000.0 + st, t + "R10");
  }
  EXPECT_EQ(s.job.northing[25], 0.0);
  const Shown run = s.shot(0);
  EXPECT_TRUE(run.shows(14, 2, "   Station:  100 , Centerline "));
  EXPECT_TRUE(
      run.shows(15, 2, "    22    - - - - - - - - -  N   1000.000, E   1100.000           100-CL"));
  EXPECT_TRUE(run.shows(16, 2, "   Station:  100 , Offset:  10 Left "));
  EXPECT_TRUE(run.shows(18, 2, "   Station:  100 , Offset:  10 Right "));
  EXPECT_TRUE(
      run.shows(19, 2, "    24    - - - - - - - - -  N    990.000, E   1100.000           100R10"));
  // Back at the question, row 25 cleared.
  EXPECT_TRUE(run.shows(23, 1, "Autostationing or Specified station & offset (A/S)? █"));
  EXPECT_TRUE(run.shows(25, 1, std::string(59, ' ')));
  EXPECT_TRUE(s.prints({"", "   STATION LINE",
                        "      Base Point #: 1 , Station:  0 , Base Bearing: NE  90.0000",
                        "      1    - - - - - - - - -  N   1000.000, E   1000.000          ",
                        "      Station:  0 , Centerline",
                        "      10   - - - - - - - - -  N   1000.000, E   1000.000          0-CL",
                        "      Station:  0 , Offset:  10 Left",
                        "      11   - - - - - - - - -  N   1010.000, E   1000.000          0L10"}));
  EXPECT_TRUE(
      s.prints({"      Station:  100 , Offset:  10 Right",
                "      24   - - - - - - - - -  N    990.000, E   1100.000          100R10"}));
  // Esc at the question ends F1: the results stay in the work area.
  EXPECT_TRUE(s.now().shows(22, 1, "Select STAKING function     "));
  EXPECT_TRUE(s.now().shows(19, 2, "    24    - - - - - - - - -  N    990.000, E   1100.000"));
  EXPECT_TRUE(s.job.start_line_pending);
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_EQ(s.job.current_e, 1000.0);
}

TEST(StationLine, RunsOfOtherShapes) {
  struct Case {
    const char* run;
    int made;  // points from 10
  };
  const Case cases[] = {
      // Right offset 0: centre and left at each station.
      {"A{Enter}100{Enter}15{Enter}0{Enter}25{Enter}10{Enter}", 10},
      // No offsets: the centre line only.
      {"A{Enter}100{Enter}0{Enter}{Enter}50{Enter}10{Enter}", 3},
      // First above last: no point.
      {"A100{Enter}0{Enter}0{Enter}{Enter}50{Enter}10{Enter}", 0},
      // 0.1 + 3 x 10 reaches 30.1: the last stake is kept.
      {"A.1{Enter}30.1{Enter}0{Enter}{Enter}10{Enter}10{Enter}", 4},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.run(std::string(kBase) + c.run);
    int made = 0;
    for (int p = 10; p <= 40; ++p)
      if (s.job.exists(p)) ++made;
    EXPECT_EQ(made, c.made) << c.run;
  }
  Session two = with_base();
  two.run(std::string(kBase) + cases[0].run);
  EXPECT_NEAR(two.job.northing[11], 1015.0, 1e-6);
  EXPECT_NEAR(two.job.easting[12], 1025.0, 1e-6);
}

TEST(StationLine, SpecifiedStationAndOffset) {
  Session s = with_base();
  s.run(std::string("{Alt-P} {Alt-D}") + kBase +
        "S{Screen}120{Enter}{Screen}-7.5{Enter}{Screen}5{Enter}{Screen}"
        "{Enter}{Screen}0{Enter}+{Screen}{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "FS Station ( 0 ): █"));
  EXPECT_TRUE(s.shot(0).shows(24, 1, "(or <ESC> when done)"));
  EXPECT_TRUE(s.shot(1).shows(23, 30, "Offset (- if left): █"));
  EXPECT_TRUE(s.shot(2).shows(24, 1, "Offset Point #: █"));
  expect_point(s, 5, 1007.5, 1120.0, "120L7.5");
  EXPECT_TRUE(s.shot(3).shows(18, 2, "   Station:  120 , Offset:  7.5 L "));
  EXPECT_TRUE(s.shot(3).shows(
      19, 2, "    5     - - - - - - - - -  N   1007.500, E   1120.000           120L7.5"));
  // The station used becomes the default.
  EXPECT_TRUE(s.shot(3).shows(23, 1, "FS Station ( 120 ): █"));
  EXPECT_TRUE(s.shot(4).shows(23, 1, "FS Station:  120 "));
  // "+" follows the last point made; offset 0 is the centre line.
  EXPECT_TRUE(s.shot(5).shows(19, 2, "    6     - - - - - - - - -  N   1000.000, E   1120.000"));
  expect_point(s, 6, 1000.0, 1120.0, "120CL0");
  EXPECT_TRUE(
      s.prints({"      Station:  120 , Offset:  7.5 L",
                "      5    - - - - - - - - -  N   1007.500, E   1120.000          120L7.5"}));
}

TEST(StationLine, SpecifiedLoopKeepsItsHintOnRowTwentyFour) {
  Session s = with_base();
  s.run(std::string(kBase) + "S120{Enter}{Screen}-7.5{Enter}{Esc}{Screen}");
  // The point prompt stands over the hint; Esc there gives the offset prompt its hint back.
  for (int shot : {0, 1}) {
    EXPECT_TRUE(s.shot(shot).shows(23, 30, "Offset (- if left): █")) << shot;
    EXPECT_TRUE(s.shot(shot).shows(24, 1, "(or <ESC> when done)" + std::string(39, ' '))) << shot;
  }
}

TEST(StationLine, MessagesOnRowTwentyOne) {
  struct Case {
    const char* keys;
    int col;
    const char* message;
  };
  const Case cases[] = {
      {"K{F1}7{Enter}", 1, "POINT DOES NOT EXIST,"},
      {"K{F1}1{Enter}{Enter}2{Enter}95{Enter}", 1, "ANGLE > 90, PLEASE RE-ENTER"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}100{Enter}10{Enter}{Enter}25{Enter}"
       "95{Enter}",
       1, "CANNOT USE POINT # > 100 "},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}S{Enter}0{Enter}1{Enter}", 1,
       "OVERWRITE EXISTING POINT (Y/N)? █"},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.run(c.keys);
    EXPECT_TRUE(s.now().shows(21, c.col, c.message)) << c.keys;
    EXPECT_GE(s.beeps, 1) << c.keys;
  }
  // The block warning counts the points of the run whichever exist.
  Session lost = with_base();
  lost.job.northing[20] = 5.0;
  lost.run(std::string(kBase) + kRun);
  EXPECT_TRUE(lost.now().shows(21, 1, "PTS BETWEEN 10 AND 24 WILL BE LOST, CONTINUE (Y/N)?█"));
  lost.run(std::string(kBase) + kRun + "N");
  EXPECT_TRUE(lost.now().shows(25, 27, "First New Point #: █"));
  EXPECT_EQ(lost.job.northing[10], 0.0);
  lost.run(std::string(kBase) + kRun + "Y");
  EXPECT_NEAR(lost.job.easting[20], 1075.0, 1e-6);
  // An overwrite answered "N" asks for the point again; "Y" stores it.
  Session over = with_base();
  over.run(std::string(kBase) + "S{Enter}0{Enter}1{Enter}N{Screen}1{Enter}Y");
  EXPECT_TRUE(over.shot(0).shows(24, 1, "Offset Point #: █"));
  EXPECT_EQ(over.job.northing[1], 1000.0);
}

TEST(StationLine, RefusedWithABeepAndAskedAgain) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"K{F1}+", 22, 1, "Base Point #: █"},
      {"K{F1}0", 22, 1, "Base Point #: █"},  // no occupied point yet
      {"K{F1}1{Enter}{Enter}6{Enter}", 23, 1, "Enter Angle Code: █"},
      {"K{F1}1{Enter}{Enter}-{Enter}", 23, 1, "Enter Angle Code: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}-5{Enter}", 24, 1, "Left Offset: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}-5{Enter}", 24, 27,
       "Right Offset( 5 ): █"},
      // The refused right offset is blanked; the left offset beside it stays.
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}-5{Enter}", 24, 1,
       "Left Offset: 5            Right Offset( 5 ): ███████       "},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Enter}0{Enter}", 25, 1,
       "Sta. Interval: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Enter}40000{Enter}", 25, 1,
       "Sta. Interval: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Enter}5{Enter}0{Enter}", 25,
       27, "First New Point #: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}S{Enter}0{Enter}0{Enter}", 24, 1, "Offset Point #: █"},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.run(std::string(c.keys) + "{Screen}");
    const std::string keys = std::string(c.keys) + "{Screen}";
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_GE(s.beeps + s.tones, 1) << c.keys;
  }
}

TEST(StationLine, EscGoesBackOnePrompt) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"K{F1}1{Enter}{Esc}", 22, 1, "Base Point #: █"},
      {"K{F1}1{Enter}{Enter}{Esc}", 22, 22, "Base Pt Station ( 0 ): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}{Esc}", 23, 1, "Enter Angle Code: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Esc}", 23, 1, "Autostationing or Specified"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Esc}", 23, 1, "First Sta. ( 0 ): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}{Esc}", 23, 27, "Last Sta. ( 0 ): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Esc}", 24, 1,
       "Left Offset: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Enter}{Esc}", 24, 27,
       "Right Offset( 5 ): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}{Enter}5{Enter}{Enter}5{Enter}{Esc}", 25, 1,
       "Sta. Interval: █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}S{Esc}", 23, 1, "Autostationing or Specified"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}S{Enter}{Esc}", 23, 1, "FS Station ( 0 ): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}S{Enter}5{Enter}{Esc}", 23, 30,
       "Offset (- if left): █"},
      {"K{F1}1{Enter}{Enter}1{Enter}90{Enter}{Esc}", 22, 1, "Select STAKING function"},
      {"K{F1}{Esc}", 22, 1, "Select STAKING function"},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.run(std::string(c.keys) + "{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.prompt)) << c.keys;
  }
}

TEST(StationLine, BearingCodes) {
  struct Case {
    const char* code;
    double n;  // station 100 from N 1000, E 1000
    double e;
  };
  const double d = 100.0 / std::sqrt(2.0);
  const Case cases[] = {
      {"2{Enter}45{Enter}", 1000.0 - d, 1000.0 + d},
      {"3{Enter}45{Enter}", 1000.0 - d, 1000.0 - d},
      {"4{Enter}45{Enter}", 1000.0 + d, 1000.0 - d},
      // The bearing recalled from point 1 to point 2 (due north).
      {"5{Enter}1{Enter}2{Enter}", 1100.0, 1000.0},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.job.northing[2] = 1200.0;
    s.job.easting[2] = 1000.0;
    s.run(std::string("K{F1}1{Enter}{Enter}") + c.code + "S100{Enter}0{Enter}10{Enter}");
    EXPECT_NEAR(s.job.northing[10], c.n, 1e-6) << c.code;
    EXPECT_NEAR(s.job.easting[10], c.e, 1e-6) << c.code;
  }
  // Code 0 keeps the bearing of the computation before.
  Session s = with_base();
  s.run(std::string(kBase) +
        "{Esc}K{F1}1{Enter}{Enter}0{Enter}{Screen}S100{Enter}0{Enter}10{Enter}");
  EXPECT_TRUE(
      s.shot(0).shows(18, 2, "   Base Point #: 1 , Station:  0 , Base Bearing: NE  90.0000"));
  EXPECT_NEAR(s.job.easting[10], 1100.0, 1e-6);
}

TEST(StationLine, NegativeStationsKeepTheirSign) {
  Session s = with_base();
  s.run(std::string("{Alt-D}K{F1}1{Enter}100{Enter}1{Enter}90{Enter}") +
        "A50{Enter}{Enter}10{Enter}0{Enter}50{Enter}10{Enter}");
  expect_point(s, 10, 1000.0, 950.0, "50-CL");
  Session neg = with_base();
  neg.run(std::string("{Alt-D}") + kBase +
          "A-50{Enter}-50{Enter}10{Enter}0{Enter}50{Enter}10{Enter}");
  expect_point(neg, 10, 1000.0, 950.0, "-50-CL");
  expect_point(neg, 11, 1010.0, 950.0, "-50L10");
}

TEST(StationLine, StakedPointsAreSaved) {
  Session s = with_base();
  s.run(std::string("{Alt-D}") + kBase + kRun + "{Esc}SJOB{Enter}");
  ASSERT_EQ(s.files.files.size(), 1u);
  const std::string& file = s.files.files.begin()->second;
  EXPECT_NE(file.find("25L10"), std::string::npos);
  EXPECT_NE(file.find("100R10"), std::string::npos);
}

TEST(StationLine, PointNumbersAtTheEnds) {
  // "0" takes the occupied point and shows it.
  Session zero = with_base();
  zero.run(std::string(kBase) + "{Esc}K{F1}0{Screen}");
  EXPECT_TRUE(zero.shot(0).shows(22, 1, "Base Point #:  1  "));
  EXPECT_TRUE(zero.shot(0).shows(22, 22, "Base Pt Station ( 0 ): █"));
  // "+" after MAXPT is refused.
  Session last = with_base();
  last.job.northing[100] = 1000.0;
  last.job.easting[100] = 1000.0;
  last.run("K{F1}100{Enter}{Enter}1{Enter}90{Enter}S{Enter}0{Enter}+{Screen}");
  EXPECT_TRUE(last.shot(0).shows(21, 1, "CANNOT USE POINT # > 100 "));
  EXPECT_TRUE(last.shot(0).shows(24, 1, "Offset Point #: █"));
  // Esc at the first new point goes back to the interval.
  Session esc = with_base();
  esc.run(std::string(kBase) + "A{Enter}100{Enter}10{Enter}{Enter}25{Enter}{Esc}{Screen}");
  EXPECT_TRUE(esc.shot(0).shows(25, 1, "Sta. Interval: █"));
}

TEST(StationLine, RunLinesTakeANewPageAboveSixtyLines) {
  Session s = with_base();
  s.run("{Alt-P} ");
  s.job.printer_lines = 55;
  s.run(std::string(kBase) + kRun);
  // The report block (58) and the base point line (62) still fit; the second run line finds
  // 61 lines on the page.
  EXPECT_TRUE(s.prints({"      Station:  0 , Centerline",
                        "      10   - - - - - - - - -  N   1000.000, E   1000.000          ", "\f",
                        "      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE NOT YET "
                        "CREATED"}));
}

// Each answer at the base bearing's code: the bearing it gives stands in the report above the
// A/S question; a refused one leaves its message or the code prompt on the screen. The last
// direction is SE 30.1530.
TEST(StationLine, TheBaseBearingByEachCode) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* text;
    int beeps;
  };
  const std::string bearing = "   Base Point #: 1 , Station:  0 , Base Bearing: ";
  const Case cases[] = {
      {"0{Screen}", 18, 2, "SE  30.1530", 0},
      {"4{Enter}30{Enter}{Screen}", 18, 2, "NW  30.0000", 0},
      {"2{Enter}95{Enter}{Screen}", 21, 1, "ANGLE > 90, PLEASE RE-ENTER", 1},
      {"3{Enter}-5{Enter}{Screen}", 21, 1, "ANGLE < 0, PLEASE RE-ENTER", 1},
      {"2{Enter}95{Enter}45{Enter}{Screen}", 18, 2, "SE  45.0000", 1},
      {"5{Enter}1{Enter}2{Enter}{Screen}", 18, 2, "NE  90.0000", 0},
      {"5{Enter}9{Enter}{Screen}", 21, 1, "POINT DOES NOT EXIST,", 1},
      {"5{Enter}{Esc}{Screen}", 23, 1, "Enter Angle Code: █", 0},
      {"9{Enter}{Screen}", 23, 1, "Enter Angle Code: █", 1},
      {"3{Enter}{Esc}{Screen}", 23, 1, "Enter Angle Code: █   ", 0},
  };
  for (const Case& c : cases) {
    Session s = with_base();
    s.job.northing[2] = 1000.0;
    s.job.easting[2] = 1100.0;
    s.job.last_code = 2;
    s.job.last_bearing = 30.1530;
    s.job.last_azimuth = 149.745;
    s.run(std::string("K{F1}1{Enter}{Enter}") + c.keys);
    const std::string text = c.row == 18 ? bearing + c.text : c.text;
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, text)) << c.keys;
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
  }
}

}  // namespace
}  // namespace qv::test
