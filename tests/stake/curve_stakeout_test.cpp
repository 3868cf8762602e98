// Curve stakeout (F5): key scripts through its prompts, messages, tables and log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.hpp"

namespace qv::test {
namespace {

// Radius point 2 at N 1000, E 1000; PC 1 due north of it and EC 3 due east, radius 100: a
// quarter circle to the right, L 157.080.
Session with_curve(double ec_n = 1000.0, double ec_e = 1100.0) {
  Session s;
  s.job.northing[1] = 1100.0;
  s.job.easting[1] = 1000.0;
  s.job.northing[2] = 1000.0;
  s.job.easting[2] = 1000.0;
  s.job.northing[3] = ec_n;
  s.job.easting[3] = ec_e;
  return s;
}

constexpr const char* kCurve = "K{F5}1{Enter}2{Enter}3{Enter}";

TEST(CurveStakeout, PromptsStandAtTheirRowsAndColumns) {
  Session s = with_curve();
  s.run(
      "K{F5}{Screen}1{Enter}{Screen}2{Enter}{Screen}3{Enter}{Screen}1000{Enter}{Screen}"
      "50{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter PC Point #: █"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: CURVE STAKEOUT"));
  EXPECT_TRUE(s.shot(1).shows(22, 30, "Radius Point #: █"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Enter EC Point #: █"));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Enter Station of PC: █████████ "));
  EXPECT_TRUE(s.shot(4).shows(22, 32, "Stationing Interval: █████ "));
  EXPECT_TRUE(s.shot(5).shows(23, 1, "Deflection angles, or Tangent offsets (D/T)? █"));
  EXPECT_EQ(s.beeps, 0);
}

TEST(CurveStakeout, DeflectionTable) {
  Session s = with_curve();
  s.run(std::string("{Alt-P} ") + kCurve + "{Screen}1000{Enter}50{Enter}D");
  const Shown r = s.shot(0);
  EXPECT_TRUE(r.shows(14, 2, "CURVE STAKEOUT "));
  EXPECT_TRUE(r.shows(15, 2, "    1     Begin Curve        N   1100.000, E   1000.000"));
  EXPECT_TRUE(r.shows(16, 2, "    CURVE: DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.000"));
  EXPECT_TRUE(r.shows(17, 13, "ARC=  157.080, TAN=  100.000, CHORD=  141.421"));
  EXPECT_TRUE(r.shows(18, 2, "    2     Radius Point       N   1000.000, E   1000.000"));
  EXPECT_TRUE(r.shows(19, 2, "    3     End Curve          N   1000.000, E   1100.000"));
  // Arc 50 on radius 100 turns 14 19 26 from the tangent, and so on to half the delta.
  const Shown t = s.now();
  const char* rows[] = {" Station   Deflection    Chord      Arc",
                        "---------  ----------  --------  --------",
                        "  1000.00  Setup Station",
                        "  1050.00    14.1926      49.48     50.00",
                        "  1100.00    28.3852      95.89    100.00",
                        "  1150.00    42.5819     136.33    150.00",
                        "  1157.08    45.0000     141.42    157.08"};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(t.shows(13 + i, 5, rows[i])) << i;
  EXPECT_TRUE(t.shows(22, 1, "Select STAKING function     "));
  EXPECT_TRUE(t.shows(23, 1, std::string(59, ' ')));
  EXPECT_TRUE(
      s.prints({"", "   CURVE STAKEOUT",
                "      1    Begin Curve        N   1100.000, E   1000.000          ",
                "        CURVE:  DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.000",
                "                ARC=  157.080, TAN=  100.000, CHORD=  141.421",
                "      2    Radius Point       N   1000.000, E   1000.000          ",
                "      3    End Curve          N   1000.000, E   1100.000          ", "",
                "       Station   Deflection    Chord      Arc",
                "      ---------  ----------  --------  --------", "        1000.00  Setup Station",
                "        1050.00    14.1926      49.48     50.00",
                "        1100.00    28.3852      95.89    100.00",
                "        1150.00    42.5819     136.33    150.00",
                "        1157.08    45.0000     141.42    157.08"}));
  EXPECT_EQ(s.job.occupied, 3);
}

TEST(CurveStakeout, TangentOffsetTable) {
  Session s = with_curve();
  s.run(std::string("{Alt-P} ") + kCurve + "1000{Enter}50{Enter}T");
  const char* rows[] = {" Station   Tan. Dist.   Offset      Arc",
                        "---------  ----------  --------  --------",
                        "  1000.00  Setup Station",
                        "  1050.00      47.94      12.24     50.00",
                        "  1100.00      84.15      45.97    100.00",
                        "  1150.00      99.75      92.93    150.00",
                        "  1157.08     100.00     100.00    157.08"};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(s.now().shows(13 + i, 5, rows[i])) << i;
  EXPECT_TRUE(
      s.prints({"", "       Station   Tan. Dist.   Offset      Arc",
                "      ---------  ----------  --------  --------", "        1000.00  Setup Station",
                "        1050.00      47.94      12.24     50.00"}));
}

TEST(CurveStakeout, StationingOfTheRows) {
  struct Case {
    const char* station_interval;
    const char* setup;                  // the setup row's station
    std::vector<std::string> stations;  // the rows after the setup row, EC last
  };
  const Case cases[] = {
      // Not on a full station: the first row is the next one.
      {"987.5{Enter}25{Enter}",
       "   987.50",
       {"  1000.00", "  1025.00", "  1050.00", "  1075.00", "  1100.00", "  1125.00", "  1144.58"}},
      // Longer than the curve: the EC alone.
      {"1000{Enter}200{Enter}", "  1000.00", {"  1157.08"}},
      // Negative: toward lower stations, shown as their values.
      {"1000{Enter}-50{Enter}", "  1000.00", {"   950.00", "   900.00", "   850.00", "   842.92"}},
      // Stakes before zero keep their sign, so that the crew can tell them from those after it.
      {"-60{Enter}25{Enter}",
       "   -60.00",
       {"   -50.00", "   -25.00", "     0.00", "    25.00", "    50.00", "    75.00", "    97.08"}},
      {"60{Enter}-25{Enter}",
       "    60.00",
       {"    50.00", "    25.00", "     0.00", "   -25.00", "   -50.00", "   -75.00", "   -97.08"}},
  };
  for (const Case& c : cases) {
    Session s = with_curve();
    s.run(std::string(kCurve) + c.station_interval + "D");
    const int n = static_cast<int>(c.stations.size());
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(s.now().shows(19 - n + 1 + i, 5, c.stations[i])) << c.station_interval << i;
    EXPECT_TRUE(s.now().shows(19 - n, 5, std::string(c.setup) + "  Setup Station"))
        << c.station_interval;
  }
  Session first = with_curve();
  first.run(std::string(kCurve) + "987.5{Enter}25{Enter}D");
  EXPECT_TRUE(first.now().shows(13, 5, "  1000.00     3.3452      12.49     12.50"));
}

TEST(CurveStakeout, Messages) {
  struct Case {
    const char* keys;
    const char* message;
    int row;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"K{F5}7{Enter}", "POINT DOES NOT EXIST,", 22, 1, "Enter PC Point #: █"},
      {"K{F5}1{Enter}7{Enter}", "POINT DOES NOT EXIST,", 22, 30, "Radius Point #: █"},
      {"K{F5}1{Enter}2{Enter}4{Enter}", "RADII ARE UNEQUAL,    ", 22, 1, "Enter PC Point #: █"},
      {"K{F5}1{Enter}1{Enter}5{Enter}", "RADIUS IS 0, PLEASE RE-ENTER", 22, 30,
       "Radius Point #: █"},
  };
  for (const Case& c : cases) {
    Session s = with_curve();
    s.job.northing[4] = 1000.0;
    s.job.easting[4] = 1100.02;
    s.job.northing[5] = 1100.0;
    s.job.easting[5] = 1000.0;
    s.run(std::string(c.keys) + "{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(21, 1, c.message)) << c.keys;
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_GE(s.beeps, 1) << c.keys;
  }
  Session near = with_curve(1000.0, 1100.01);
  near.run(std::string(kCurve) + "{Screen}");
  EXPECT_TRUE(
      near.shot(0).shows(16, 2, "    CURVE: DELTA= 90.0000 TO THE RIGHT, RADIUS=  100.005"));
}

TEST(CurveStakeout, RefusedKeys) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"K{F5}+", 22, 1, "Enter PC Point #: █"},
      {"K{F5}0", 22, 1, "Enter PC Point #: █"},  // no occupied point yet
      {"K{F5}1{Enter}2{Enter}3{Enter}1000{Enter}0{Enter}", 22, 32, "Stationing Interval: █"},
  };
  for (const Case& c : cases) {
    Session s = with_curve();
    s.run(std::string(c.keys) + "{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
  }
  // "0" takes the occupied point, here the EC of the curve before.
  Session zero = with_curve();
  zero.run(std::string(kCurve) + "{Esc}{Esc}K{F5}0{Screen}");
  EXPECT_TRUE(zero.shot(0).shows(22, 1, "Enter PC Point #: 3 "));
}

TEST(CurveStakeout, HalfCircle) {
  Session s = with_curve(900.0, 1000.0);
  s.run(std::string(kCurve) + "{Screen}L1000{Enter}200{Enter}D");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Curve to the Left or Right (L/R)? █"));
  EXPECT_TRUE(s.now().shows(11, 2, "    CURVE: DELTA=180.0000  TO THE LEFT, RADIUS=  100.000"));
  EXPECT_TRUE(s.now().shows(12, 13, "ARC=  314.159, TAN=99999.999, CHORD=  200.000"));
  EXPECT_TRUE(s.now().shows(19, 5, "  1314.16    90.0000     200.00    314.16"));
}

TEST(CurveStakeout, EscGoesBackOnePrompt) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* prompt;
  };
  const Case cases[] = {
      {"K{F5}1{Enter}{Esc}", 22, 1, "Enter PC Point #: █"},
      {"K{F5}1{Enter}2{Enter}{Esc}", 22, 30, "Radius Point #: █"},
      {"K{F5}1{Enter}2{Enter}3{Enter}{Esc}", 22, 1, "Enter PC Point #: █"},
      {"K{F5}1{Enter}2{Enter}3{Enter}1000{Enter}{Esc}", 22, 1, "Enter Station of PC: █"},
      {"K{F5}1{Enter}2{Enter}3{Enter}1000{Enter}50{Enter}{Esc}", 22, 32, "Stationing Interval: █"},
      {"K{F5}{Esc}", 22, 1, "Select STAKING function"},
  };
  for (const Case& c : cases) {
    Session s = with_curve();
    s.run(std::string(c.keys) + "{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.prompt)) << c.keys;
  }
}

TEST(CurveStakeout, ANewPageBeforeTheTitleOnAFullPage) {
  Session s = with_curve();
  s.run("{Alt-P} ");
  s.job.printer_lines = 62;
  s.run(std::string(kCurve) + "1000{Enter}50{Enter}D");
  EXPECT_TRUE(s.prints(
      {"\f", "      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE NOT YET CREATED"}));
  EXPECT_TRUE(s.prints({"", "   CURVE STAKEOUT"}));
}

TEST(CurveStakeout, EscStopsATableOfMillionsOfRows) {
  // Interval 0.0001 on an arc of 157.08: 1.57 million rows, each also printed.
  Session s = with_curve();
  s.run("{Alt-P} ");
  const int before = s.job.printer_lines;
  s.run(std::string(kCurve) + "1000{Enter}.0001{Enter}D{Poll}{Esc}{Screen}");
  // The key typed meanwhile stopped the table before its first row, EC row included: one
  // printed line fewer than a table of the EC row alone, and the menu is back.
  Session t = with_curve();
  t.run("{Alt-P} " + std::string(kCurve) + "1000{Enter}200{Enter}D");
  EXPECT_EQ(s.job.printer_lines - before, t.job.printer_lines - before - 1);
  EXPECT_NE(s.printed().find("1000.00  Setup Station"), std::string::npos);
  EXPECT_EQ(s.printed().find("1157.08"), std::string::npos);
  EXPECT_TRUE(s.shot(-1).shows(22, 1, "Select STAKING function"));
}

}  // namespace
}  // namespace qv::test
