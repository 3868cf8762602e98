#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// A crest: PVI at 10+00, elevation 100, 200 long, +2 % into it and -2 % out.
const std::string kCrest = "R{F3}1000{Enter}100{Enter}200{Enter}.02{Enter}-.02{Enter}";
// A sag from its BVC: 10+00 at 50, 400 long, -3 % into it and +1 % out.
const std::string kSag = "R{F3}0{Enter}1000{Enter}50{Enter}400{Enter}-.03{Enter}.01{Enter}";

TEST(VerticalCurve, PromptsStandAtTheirPlaces) {
  Session s;
  s.run(
      "R{F3}{Screen}1000{Enter}{Screen}100{Enter}{Screen}200{Enter}{Screen}.02{Enter}{Screen}"
      "-.02{Enter}{Screen}A{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "PVI Station: █████████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: VERTICAL CURVE"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "PVI Elev: ███████"));
  EXPECT_TRUE(s.shot(2).shows(22, 30, "Curve Length: ██████"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "PVI Station: 1000     "));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Grade into curve (ft/ft):███████"));
  EXPECT_TRUE(s.shot(4).shows(23, 34, "Grade out (ft/ft):███████"));
  EXPECT_TRUE(s.shot(5).shows(22, 1, "Autostationing or Elevation at specified station (A/E)? █"));
  EXPECT_TRUE(s.shot(5).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(5).shows(24, 1, std::string(59, ' ')));
  EXPECT_TRUE(s.shot(6).shows(23, 1, "Stationing Interval: █████" + std::string(33, ' ')));
}

TEST(VerticalCurve, CrestFromItsPviHasItsHighPointHalfWay) {
  Session s;
  s.run(kCrest + "{Screen}A50{Enter}{Screen}");
  expect_area(s.shot(0), 13,
              {
                  {2, "VERTICAL CURVE"},
                  {5, "BVC Station:    900.000, Elevation:  98.000"},
                  {8, "Grade:0.020000 ft/ft"},
                  {5, "PVI Station:   1000.000, Elevation: 100.000"},
                  {8, "Grade:-.020000 ft/ft"},
                  {5, "EVC Station:   1100.000, Elevation:  98.000"},
                  {5, "PEAK/SAG Sta:  1000.000, Elevation:  99.000"},
              });
  // The full stations after the BVC and below the EVC, neither of them itself.
  expect_area(s.shot(1), 17,
              {
                  {5, "Station:   950.00, Elevation:  98.750"},
                  {5, "Station:  1000.00, Elevation:  99.000"},
                  {5, "Station:  1050.00, Elevation:  98.750"},
              });
  EXPECT_TRUE(area_row(s.shot(1), 16, 5, "PEAK/SAG Sta:  1000.000, Elevation:  99.000"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Autostationing or Elevation at specified station (A/E)? █"));
}

TEST(VerticalCurve, EscStopsAListOfMillionsOfStations) {
  // Interval 0.0001 over 200 feet: 2 million stations, each also printed. The key typed
  // meanwhile stops the list before its first one: as many printed lines as a list of none.
  Session s, t;
  s.run("R{Alt-P} " + kCrest.substr(1) + "A.0001{Enter}{Poll}{Esc}{Screen}");
  t.run("R{Alt-P} " + kCrest.substr(1) + "A300{Enter}");
  EXPECT_EQ(s.job.printer_lines, t.job.printer_lines);
  EXPECT_TRUE(s.shot(-1).shows(22, 1, "Autostationing or Elevation at specified station (A/E)? "));
}

TEST(VerticalCurve, SagFromItsBvcWithTheLowPointAndElevations) {
  Session s;
  s.run("R{F3}0{Enter}{Screen}" + kSag.substr(13) + "{Screen}A100{Enter}E1350{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "BVC Station: █████████"));
  expect_area(s.shot(1), 13,
              {
                  {2, "VERTICAL CURVE"},
                  {5, "BVC Station:   1000.000, Elevation:  50.000"},
                  {8, "Grade:-.030000 ft/ft"},
                  {5, "PVI Station:   1200.000, Elevation:  44.000"},
                  {8, "Grade:0.010000 ft/ft"},
                  {5, "EVC Station:   1400.000, Elevation:  46.000"},
                  {5, "PEAK/SAG Sta:  1300.000, Elevation:  45.500"},
              });
  expect_area(s.shot(2), 16,
              {
                  {5, "Station:  1100.00, Elevation:  47.500"},
                  {5, "Station:  1200.00, Elevation:  46.000"},
                  {5, "Station:  1300.00, Elevation:  45.500"},
                  {5, "Station:  1350.00, Elevation:  45.625"},
              });
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Station for which you want an Elevation: █████████"));
}

TEST(VerticalCurve, NoTurningPoint) {
  const char* const cases[] = {
      "R{F3}1000{Enter}100{Enter}200{Enter}.02{Enter}.02{Enter}",  // equal grades
      "R{F3}1000{Enter}100{Enter}100{Enter}.02{Enter}.01{Enter}",  // 200 beyond the BVC
      "R{F3}1000{Enter}100{Enter}100{Enter}-.01{Enter}-.02{Enter}",
  };
  for (const char* keys : cases) {
    Session s;
    s.run(std::string(keys) + "{Screen}");
    EXPECT_TRUE(area_row(s.shot(0), 19, 5, "There is no peak or sag point.")) << keys;
  }
}

TEST(VerticalCurve, TheSwitchIsTheTextZero) {
  Session s;
  // "0" twice goes back to the PVI; "0.0" is station 0+00. A BVC elevation of 0 is used as 0.
  s.run(
      "R{F3}0{Enter}0{Enter}{Screen}0{Enter}0.0{Enter}0{Enter}100{Enter}.01{Enter}-.01{Enter}"
      "{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "PVI Station: █████████"));
  EXPECT_TRUE(area_row(s.shot(1), 14, 5, "BVC Station:      0.000, Elevation:   0.000"));
  EXPECT_TRUE(area_row(s.shot(1), 16, 5, "PVI Station:     50.000, Elevation:   0.500"));
}

TEST(VerticalCurve, AnEvcOnAFullStationIsNotListed) {
  // BVC 12+34.56 and 265.44 long: the EVC is 15+00, a full station that the single-precision
  // remainder puts a trace short of 1500. The report gives the EVC; the list does not.
  Session s;
  s.run(
      "R{Alt-P} {F3}0{Enter}1234.56{Enter}100{Enter}265.44{Enter}.02{Enter}-.01{Enter}"
      "A100{Enter}{Esc}");
  std::vector<std::string> listed;
  for (const std::string& line : s.printed_lines())
    if (line.starts_with("      Station:")) listed.push_back(line.substr(6));
  // By hand: 100 + .02 x - .03 x^2 / 265.44 / 2 with x = 65.44 and 165.44.
  EXPECT_EQ(listed, (std::vector<std::string>{"Station:  1300.00, Elevation: 101.067",
                                              "Station:  1400.00, Elevation: 101.762"}));
  EXPECT_TRUE(s.prints({"      EVC Station:   1500.000, Elevation: 101.327"}));
}

TEST(VerticalCurve, PrinterCopy) {
  Session s;
  s.run("R{Alt-P} " + kCrest.substr(1) + "A100{Enter}{Esc}");
  EXPECT_TRUE(s.prints({
      "",
      "   VERTICAL CURVE",
      "      BVC Station:    900.000, Elevation:  98.000",
      "         Grade:0.020000 ft/ft",
      "      PVI Station:   1000.000, Elevation: 100.000",
      "         Grade:-.020000 ft/ft",
      "      EVC Station:   1100.000, Elevation:  98.000",
      "      PEAK/SAG Sta:  1000.000, Elevation:  99.000",
      "      Station:  1000.00, Elevation:  99.000",
  }));
  EXPECT_EQ(s.job.printer_lines, 3 + 2 + 6 + 1);
}

TEST(VerticalCurve, RefusedAnswers) {
  struct Case {
    const char* keys;  // after the function key
    int row, col;
    const char* message;  // on row 21, or "" for a beep alone
    const char* prompt;
  };
  const Case cases[] = {
      {"1000{Enter}100{Enter}0{Enter}", 22, 30, "", "Curve Length: █"},
      {"1000{Enter}100{Enter}-200{Enter}", 22, 30, "", "Curve Length: █"},
      {"1000{Enter}100{Enter}200{Enter}2{Enter}", 23, 1, "FT/FT, NOT PERCENT",
       "Grade into curve (ft/ft):█"},
      {"1000{Enter}100{Enter}200{Enter}.02{Enter}-2{Enter}", 23, 34, "FT/FT, NOT PERCENT",
       "Grade out (ft/ft):█"},
      {"1000{Enter}100{Enter}200{Enter}.02{Enter}-.02{Enter}A0{Enter}", 23, 1, "",
       "Stationing Interval: █"},
      {"1000{Enter}100{Enter}200{Enter}.02{Enter}-.02{Enter}A-10{Enter}", 23, 1, "",
       "Stationing Interval: █"},
  };
  for (const Case& c : cases) {
    Session s;
    s.run(std::string("R{F3}") + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
  }
}

TEST(VerticalCurve, EscStepsBackAndEnds) {
  Session s;
  s.run(
      "R{F3}0{Enter}1000{Enter}50{Enter}400{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}"
      "{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 30, "Curve Length: ██████"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, std::string(32, ' ')));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "BVC Elev: ███████"));
  EXPECT_TRUE(s.shot(1).shows(22, 30, std::string(20, ' ')));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "BVC Station: █████████"));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Select ROAD function        "));
  // Esc at the question ends too.
  Session q;
  q.run(kCrest + "{Esc}{Screen}");
  const Shown shot = q.shot(0);
  EXPECT_TRUE(shot.shows(22, 1, "Select ROAD function        "));
  for (int row = 23; row <= 25; ++row)
    EXPECT_TRUE(shot.shows(row, 1, std::string(59, ' '))) << row;
  EXPECT_TRUE(shot.shows(25, 60, "MODE: SELECT        "));
  // Esc at the interval goes back to the question.
  Session i;
  i.run(kCrest + "A{Esc}{Screen}");
  EXPECT_TRUE(i.shot(0).shows(22, 1, "Autostationing or Elevation at specified station (A/E)? █"));
}

}  // namespace
}  // namespace qv::test
