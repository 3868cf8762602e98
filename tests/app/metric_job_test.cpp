// A job in metres (switch M or --metric): every figure whose meaning depends on the unit says
// so, the numbers typed stay the numbers shown, and a job in feet is as it always was.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run.hpp"
#include "command.hpp"
#include "points.hpp"
#include "process.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

using namespace std::string_literals;

const std::string kBlank17(17, ' ');

TEST(MetricJob, TheSwitchOrTheOptionMakesAJobInMetres) {
  struct Case {
    std::vector<std::string> args;
    bool metric;
  };
  const Case cases[] = {
      {{}, false},
      {{"A9E"}, false},
      {{"--metric"}, true},
      {{"M"}, true},
      {{"m"}, true},
      {{"2m"}, true},
      {{"ZDP", "--metric", "E"}, true},
      {{"--printer", "OUT.TXT"}, false},  // an option's value is not searched for switches
  };
  for (const Case& c : cases) {
    const app::CommandLine cmd = app::parse_command_line(c.args);
    ASSERT_EQ(cmd.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(app::metric_run(cmd), c.metric) << testing::PrintToString(c.args);
  }
  EXPECT_NE(app::usage().find("M a job in metres (--metric)"), std::string::npos);

  // The switch is read at the first start, with the others, and the unit stays with the job
  // when it goes from program to program.
  for (const char* tail : {"M", "m", "AM"}) {
    Session s(100, tail);
    s.run("BKTUC");
    EXPECT_EQ(s.job.unit, core::Unit::Metre) << tail;
  }
  for (const char* tail : {"", "A9E", "ZDP"}) {
    Session s(100, tail);
    s.run("C");
    EXPECT_EQ(s.job.unit, core::Unit::Feet) << tail;
  }
}

// The program as started: --metric and the switch M both reach the job of a key script.
TEST(MetricJob, TheProgramStartedWithEitherRunsAJobInMetres) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::ofstream(folder.path() / "area.keys") << "C{F4}";
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"--keys", "area.keys"}, "AREA =        0.0 S.F.,    0.000 ACRES"},
      {{"--metric", "--keys", "area.keys"}, "AREA =        0.0 SQ.M,    0.000 HECTARES"},
      {{"M", "--keys", "area.keys"}, "AREA =        0.0 SQ.M,    0.000 HECTARES"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--printer", "/dev/null"});
    const ProcessRun r =
        run_qv_surv({.args = args, .on_terminal = false, .dir = folder.path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.terminal.find(c.line), std::string::npos) << r.terminal;
  }
}

// A square of side 100 at (1000, 1000), points 1 to 4 counter-clockwise from the south-west.
void place_square(Session& s) {
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1100.0, 1000.0);
  place(s.job, 3, 1100.0, 1100.0);
  place(s.job, 4, 1000.0, 1100.0);
}

// Every area line of the suite, each reached through its menu, over the same 10000 square
// units: on row 19 from column 12 and on the printer after 17 blanks. Only the labels and the
// larger unit differ; the number typed and computed is the number shown. (QV-STAKE reports no
// area.)
TEST(MetricJob, EveryAreaLineOfTheFourProgramsInEitherUnit) {
  struct Function {
    const char* name;
    std::string keys;
  };
  const Function functions[] = {
      // QV-SURV: COGO F4 after four inverses round the square, at the inverse's next prompt.
      {"COGO F4", "C{F2}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}{F4}"},
      // QV-BAL: the map check of the same square typed as bearings and distances.
      {"Balance F10",
       "B{F10}SQUARE{Enter}1{Enter}0{Enter}100{Enter}2{Enter}90{Enter}100{Enter}3{Enter}0{Enter}"
       "100{Enter}4{Enter}90{Enter}100{Enter}{Esc}"},
      // QV-TOPO: the lot summary walked round the square.
      {"Utility F1", "U{F1}SQUARE{Enter}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}"},
      // The same lot left open at corner 4 and closed when the function is left.
      {"Utility F1 left open", "U{F1}SQUARE{Enter}1{Enter}2{Enter}3{Enter}4{Enter}{Esc}{Esc}Y"},
      // The parcel of 10000 turned about pivot 1 from bearing end 4, the new line due north.
      {"Utility F6", "U{F6}1{Enter}4{Enter}1{Enter}0{Enter}10000{Enter}5{Enter}"},
      // The parcel of 10000 slid from base line 1-4 between two side lines due north.
      {"Utility F7",
       "U{F7}1{Enter}4{Enter}1{Enter}0{Enter}5{Enter}1{Enter}0{Enter}6{Enter}10000{Enter}"},
  };
  struct Unit {
    const char* tail;
    const char* line;
  };
  const Unit units[] = {
      {"", "AREA =    10000.0 S.F.,    0.230 ACRES"},
      {"M", "AREA =    10000.0 SQ.M,    1.000 HECTARES"},
  };
  for (const Unit& u : units) {
    for (const Function& f : functions) {
      Session s(100, u.tail);
      place_square(s);
      s.run("{Alt-P} " + f.keys + "{Screen}");
      EXPECT_TRUE(s.shot(-1).shows(19, 12, u.line)) << f.name << " " << u.tail;
      EXPECT_TRUE(s.prints({kBlank17 + u.line})) << f.name << " " << u.tail << "\n" << s.printed();
      // Nothing else of the area line: no acres in a job in metres, no hectares in feet.
      const std::string other = *u.tail != '\0' ? "ACRES" : "HECTARES";
      EXPECT_EQ(s.printed().find(other), std::string::npos) << f.name << " " << u.tail;
    }
  }
}

// A lot in metres with a published answer: the composite figure of "Math 100" (University of
// Hawaii), chapter 2, example 5, a trapezoid with parallel sides of 400 m and 300 m, 500 m
// apart, beside a right triangle with legs of 300 m and 400 m: 175,000 + 60,000 = 235,000 m2,
// 23.5 ha. Walked as the lot 1 (0, 0), 2 (0, 900), 3 (300, 500), 4 (400, 0) in (N, E) from
// (1000, 1000).
TEST(MetricJob, APublishedLotAreaInSquareMetresAndHectares) {
  Session s(100, "M");
  place(s.job, 1, 1000.0, 1000.0);
  place(s.job, 2, 1000.0, 1900.0);
  place(s.job, 3, 1300.0, 1500.0);
  place(s.job, 4, 1400.0, 1000.0);
  s.run("{Alt-P} U{F1}LOT 5{Enter}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}{Screen}");
  EXPECT_TRUE(s.shot(-1).shows(19, 12, "AREA =   235000.0 SQ.M,   23.500 HECTARES"));
  EXPECT_TRUE(s.prints({"", kBlank17 + "AREA =   235000.0 SQ.M,   23.500 HECTARES", ""}));
  // The courses are the distances typed, not converted: 2-3 is a 3-4-5 triangle of 500 m.
  EXPECT_TRUE(s.prints({"          NW  53.0748    500.000"})) << s.printed();
}

// Utility F5 in a job in metres states the curve by its degree for a 20 m arc (arc
// definition, D = 1145.916 / R): the tabulated radii of a 1 and a 2 degree curve, and a curve of
// 400 m worked by hand (2 deg 51 min 53.2 sec; arc 209.440, tangent 107.180, chord 207.055,
// external 14.110). A circle shorter than 20 m has no such degree.
TEST(MetricJob, CurveSolutionsGiveTheDegreeOfCurveForATwentyMetreArc) {
  struct Case {
    const char* keys;
    const char* degree;
  };
  const Case cases[] = {
      {"30{Enter}400{Enter}", "DEGREE OF CURVE=  2.5153 (ARC OF 20 M)"},
      {"10{Enter}1145.916{Enter}", "DEGREE OF CURVE=  1.0000 (ARC OF 20 M)"},
      {"20{Enter}572.958{Enter}", "DEGREE OF CURVE=  2.0000 (ARC OF 20 M)"},
      {"90{Enter}3{Enter}", "DEGREE OF CURVE: NONE (CIRCLE UNDER 20 M)"},
  };
  for (const Case& c : cases) {
    Session s(100, "M");
    s.run("{Alt-P} U{F5}"s + c.keys + "{Screen}");
    EXPECT_TRUE(s.shot(-1).shows(19, 9, c.degree)) << c.keys;
    EXPECT_TRUE(s.prints({"            "s + c.degree})) << c.keys << "\n" << s.printed();
  }
  Session s(100, "M");
  s.run("U{F5}30{Enter}400{Enter}{Screen}");
  EXPECT_TRUE(s.shot(-1).shows(17, 2, "CURVE DATA: DELTA= 30.0000, RAD=  400.000, ARC=  209.440"));
  EXPECT_TRUE(s.shot(-1).shows(18, 9, "TAN=  107.180, CHORD=  207.055, EXT=   14.110"));
}

TEST(MetricJob, CurveSolutionsInFeetHaveNoDegreeLine) {
  Session s;
  s.run("{Alt-P} U{F5}30{Enter}400{Enter}{Screen}");
  EXPECT_TRUE(s.shot(-1).shows(19, 9, "TAN=  107.180, CHORD=  207.055, EXT=   14.110"));
  EXPECT_EQ(s.printed().find("DEGREE"), std::string::npos);
  EXPECT_EQ(s.screen().find("DEGREE"), std::string::npos);
}

// The prompts whose answer is in a unit name the unit; their fields stand where they did.
TEST(MetricJob, PromptsNameTheUnitOfTheirAnswer) {
  struct Case {
    const char* name;
    std::string keys;
    int row, col;
    const char* feet;
    const char* metres;
  };
  const Case cases[] = {
      {"Utility F6 area", "U{F6}1{Enter}4{Enter}1{Enter}0{Enter}", 24, 1,
       "Desired Area (s.f.): \xe2\x96\x88", "Desired Area (sq.m): \xe2\x96\x88"},
      {"Utility F7 area", "U{F7}1{Enter}4{Enter}1{Enter}0{Enter}5{Enter}1{Enter}0{Enter}6{Enter}",
       25, 1, "Desired Area (s.f.): \xe2\x96\x88", "Desired Area (sq.m): \xe2\x96\x88"},
      {"Utility F10 scale", "U{F10} 8{Enter}", 23, 1, "Scale (1\" = ? '): \xe2\x96\x88",
       "Scale (1\" = ? m): \xe2\x96\x88"},
      {"File F5 text size", "F{F5}Y", 22, 1, "Enter Text Size: \xe2\x96\x88",
       "Enter Text Size (mm): \xe2\x96\x88"},
      // The batch file's size is written as typed, in no unit: its prompt is the same.
      {"File F4 text size", "F{F4}", 22, 1, "Enter CADD Text Size: \xe2\x96\x88",
       "Enter CADD Text Size: \xe2\x96\x88"},
  };
  for (const Case& c : cases) {
    for (const char* tail : {"", "M"}) {
      Session s(100, tail);
      place_square(s);
      s.run(c.keys + "{Screen}");
      EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, *tail != '\0' ? c.metres : c.feet))
          << c.name << " " << tail;
    }
  }
}

TEST(MetricJob, ThePrinterPlotScaleIsInMetresToTheInch) {
  Session s(100, "M");
  place(s.job, 1, 1000.0, 5000.0);
  place(s.job, 2, 1000.0, 5325.0);
  s.run("U{F10} 8{Enter}50{Enter}NNNNN1{Enter}2{Enter}0N");
  EXPECT_NE(s.printed().find("\r\n      PLOT SCALE: 1 inch = 50 metres\r\n"), std::string::npos)
      << s.printed();
  EXPECT_EQ(s.printed().find("feet"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
