#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_rows.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// From 10+00 at elevation 100 to 11+30 on a 2 % grade.
const std::string kGrade = "R{F1}1000{Enter}1130{Enter}100{Enter}.02{Enter}";

TEST(Grades, PromptsStandAtTheirPlaces) {
  Session s;
  s.run(
      "R{F1}{Screen}1000{Enter}{Screen}1130{Enter}{Screen}100{Enter}{Screen}.02{Enter}{Screen}"
      "A{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Beginning Station: █████████"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: GRADES        "));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Beginning Station: 1000     "));
  EXPECT_TRUE(s.shot(1).shows(22, 33, "Ending Station: █████████"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Beginning Elevation: ███████"));
  EXPECT_TRUE(s.shot(3).shows(23, 33, "Grade (ft/ft): ████████"));
  EXPECT_TRUE(s.shot(4).shows(24, 1, "Autostationing or Elevation at specified station (A/E)? █"));
  EXPECT_TRUE(s.shot(4).shows(25, 1, "(or <ESC> to quit)"));
  EXPECT_TRUE(s.shot(5).shows(24, 1, "Stationing Interval: █████"));
}

TEST(Grades, AutostationingListsTheFullStationsBetween) {
  Session s;
  s.run(kGrade + "A50{Enter}{Screen}");
  const Shown shot = s.shot(0);
  expect_area(shot, 14,
              {
                  {2, "GRADES"},
                  {5, "Profile Grade:0.020000 ft/ft"},
                  {5, "Station:  1000.00, Elevation: 100.000"},
                  {5, "Station:  1050.00, Elevation: 101.000"},
                  {5, "Station:  1100.00, Elevation: 102.000"},
                  {5, "Station:  1130.00, Elevation: 102.600"},
              });
  EXPECT_TRUE(area_row(shot, 13, 2, ""));
  // Back at the question, the interval gone.
  EXPECT_TRUE(shot.shows(24, 1, "Autostationing or Elevation at specified station (A/E)? █"));
}

TEST(Grades, AStartOnAFullStationBeginsOneIntervalLater) {
  Session s;
  s.run("R{F1}1000{Enter}1100{Enter}50{Enter}-.01{Enter}A50{Enter}{Screen}");
  expect_area(s.shot(0), 16,
              {
                  {5, "Profile Grade:-.010000 ft/ft"},
                  {5, "Station:  1000.00, Elevation:  50.000"},
                  {5, "Station:  1050.00, Elevation:  49.500"},
                  {5, "Station:  1100.00, Elevation:  49.000"},
              });
}

TEST(Grades, AnEndOnAFullStationIsListedOnce) {
  // The full stations are counted from a single-precision remainder: off a full station at the
  // start they fall a trace short of the true ones (1499.9999986 for 1500), which is still the
  // ending station and must not print a second time before the ending station's own line.
  struct Case {
    const char* keys;  // after the function key
    std::vector<std::string> stations;
  };
  const Case cases[] = {
      {"1234.56{Enter}1500{Enter}100{Enter}.02{Enter}A100{Enter}",
       {"Station:  1234.56, Elevation: 100.000", "Station:  1300.00, Elevation: 101.309",
        "Station:  1400.00, Elevation: 103.309", "Station:  1500.00, Elevation: 105.309"}},
      {"1000.3{Enter}1200{Enter}100{Enter}.01{Enter}A50{Enter}",
       {"Station:  1000.30, Elevation: 100.000", "Station:  1050.00, Elevation: 100.497",
        "Station:  1100.00, Elevation: 100.997", "Station:  1150.00, Elevation: 101.497",
        "Station:  1200.00, Elevation: 101.997"}},
  };
  for (const Case& c : cases) {
    Session s;
    s.run(std::string("R{Alt-P} {F1}") + c.keys + "{Esc}");
    std::vector<std::string> listed;
    for (const std::string& line : s.printed_lines())
      if (line.starts_with("      Station:")) listed.push_back(line.substr(6));
    EXPECT_EQ(listed, c.stations) << c.keys;
  }
}

TEST(Grades, PrinterCopyIsThreeBlanksFurtherIn) {
  Session s;
  s.run("R{Alt-P} " + kGrade.substr(1) + "A100{Enter}{Esc}");
  EXPECT_TRUE(s.prints({
      "",
      "   GRADES",
      "      Profile Grade:0.020000 ft/ft",
      "      Station:  1000.00, Elevation: 100.000",
      "      Station:  1100.00, Elevation: 102.000",
      "      Station:  1130.00, Elevation: 102.600",
  }));
  // Header line, its blank line, then the block of three and three station lines.
  EXPECT_EQ(s.job.printer_lines, 3 + 3 + 3);
}

TEST(Grades, HeadingBlockStartsANewPageWhenMoreThanSixtyLinesStand) {
  Session s;
  s.run("R{Alt-P} ");
  s.job.printer_lines = 61;
  s.printer.out.clear();
  s.run(kGrade + "A200{Enter}");
  const std::vector<std::string> log = s.printed_lines();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "\f");
  EXPECT_TRUE(s.prints({"", "   GRADES", "      Profile Grade:0.020000 ft/ft"}));
}

TEST(Grades, EscStopsAListOfMillionsOfStations) {
  // Interval 0.0001 over 130 feet: 1.3 million stations, each also printed. The key typed
  // meanwhile stops the list before its first full station, ending station included: one
  // printed line fewer than a list with no full station between.
  Session s, t;
  s.run("R{Alt-P} " + kGrade.substr(1) + "A.0001{Enter}{Poll}{Esc}{Screen}");
  t.run("R{Alt-P} " + kGrade.substr(1) + "A200{Enter}");
  EXPECT_EQ(s.job.printer_lines, t.job.printer_lines - 1);
  EXPECT_EQ(s.printed().find("1130.00"), std::string::npos);
  EXPECT_TRUE(s.shot(-1).shows(24, 1, "Autostationing or Elevation at specified station (A/E)? "));
}

TEST(Grades, ElevationAtAnyStation) {
  Session s;
  s.run(kGrade + "E{Screen}900{Enter}1200.5{Enter}{Screen}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Station for which you want an Elevation: █████████"));
  // No range check: before the beginning and beyond the end alike.
  expect_area(s.shot(1), 18,
              {
                  {5, "Station:   900.00, Elevation:  98.000"},
                  {5, "Station:  1200.50, Elevation: 104.010"},
              });
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Station for which you want an Elevation: █████████"));
  EXPECT_TRUE(s.shot(2).shows(24, 1, "Autostationing or Elevation at specified station (A/E)? █"));
}

TEST(Grades, RefusedAnswers) {
  struct Case {
    const char* keys;  // after the function key
    int row, col;
    const char* message;  // on row 21, or "" for a beep alone
    const char* prompt;   // asked again
  };
  const Case cases[] = {
      {"1000{Enter}999{Enter}", 22, 33, "STATIONS OUT OF SEQUENCE", "Ending Station: █"},
      {"1000{Enter}1100{Enter}100{Enter}2{Enter}", 23, 33, "FT/FT, NOT PERCENT",
       "Grade (ft/ft): █"},
      {"1000{Enter}1100{Enter}100{Enter}-2{Enter}", 23, 33, "FT/FT, NOT PERCENT",
       "Grade (ft/ft): █"},
      {"1000{Enter}1100{Enter}100{Enter}1{Enter}", 23, 33, "FT/FT, NOT PERCENT",
       "Grade (ft/ft): █"},
      {"1000{Enter}1100{Enter}100{Enter}.02{Enter}A0{Enter}", 24, 1, "", "Stationing Interval: █"},
      {"1000{Enter}1100{Enter}100{Enter}.02{Enter}A-50{Enter}", 24, 1, "",
       "Stationing Interval: █"},
  };
  for (const Case& c : cases) {
    Session s;
    s.run(std::string("R{F1}") + c.keys + "{Screen}");
    const Shown shot = s.shot(0);
    const std::string message = *c.message ? std::string(c.message) : std::string(59, ' ');
    EXPECT_TRUE(shot.shows(21, 1, message)) << c.keys;
    EXPECT_TRUE(shot.shows(c.row, c.col, c.prompt)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    // Nothing was listed.
    EXPECT_TRUE(area_row(shot, 19, 2, "")) << c.keys;
  }
}

TEST(Grades, EscStepsBack) {
  Session s;
  s.run(
      "R{F1}1000{Enter}1130{Enter}100{Enter}{Esc}{Screen}{Esc}{Screen}"
      "1140{Enter}101{Enter}"
      ".01{Enter}A{Esc}{Screen}{Esc}{Screen}");
  // Esc at the grade: the grade prompt goes, the elevation is asked again.
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Beginning Elevation: ███████"));
  EXPECT_TRUE(s.shot(0).shows(23, 33, std::string(23, ' ')));
  EXPECT_TRUE(s.shot(1).shows(22, 33, "Ending Station: █████████"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, std::string(28, ' ')));
  // Esc at the interval: back to the grade, the question and its hint gone.
  EXPECT_TRUE(s.shot(2).shows(23, 33, "Grade (ft/ft): ████████"));
  EXPECT_TRUE(s.shot(2).shows(24, 1, std::string(59, ' ')));
  EXPECT_TRUE(s.shot(2).shows(25, 1, std::string(59, ' ')));
  // Esc at the grade once more, then at the question would end; here Esc at the elevation.
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Beginning Elevation: ███████"));
}

TEST(Grades, EscAtTheQuestionEnds) {
  Session s;
  s.run(kGrade + "{Esc}{Screen}");
  const Shown shot = s.shot(0);
  EXPECT_TRUE(shot.shows(22, 1, "Select ROAD function        "));
  for (int row = 23; row <= 25; ++row)
    EXPECT_TRUE(shot.shows(row, 1, std::string(59, ' '))) << row;
  EXPECT_TRUE(shot.shows(25, 60, "MODE: SELECT        "));
  EXPECT_TRUE(shot.shows(3, 59, " <F1> Grades         "));
}

TEST(Grades, EscAtTheFirstPromptEnds) {
  Session s;
  s.run("R{F1}{Esc}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Select ROAD function        "));
  EXPECT_EQ(s.beeps, 0);
}

}  // namespace
}  // namespace qv::test
