#include "bal/least_squares_report.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qv::bal::lsq {
namespace {

// A square from 1000, 1000 whose second angle is turned on a course of distance 0 first: two
// courses make one observation.
FieldFile carried(int code, double first, double second) {
  FieldFile f;
  CourseList& c = f.courses;
  c.start_point = 1;
  c.start_n = c.start_e = 1000.0;
  c.add(1, 0.0, 100.0, 2);
  c.add(code, first, 0.0, 2);
  c.add(code, second, 100.0, 3);
  c.add(code, 90.0, 100.0, 4);
  c.add(code, 90.0, 100.0, 1);
  c.closing_point = 1;
  c.closing_code = code;
  c.closing_angle = 90.0;
  c.record_code = 1;
  c.record_bearing = 0.0;
  f.closing_n = f.closing_e = 1000.0;
  return f;
}

std::string angle_row(const FieldFile& f, const std::string& course) {
  const auto m = build_model(f, {});
  EXPECT_TRUE(std::holds_alternative<Model>(m));
  const auto r = adjust(std::get<Model>(m));
  EXPECT_TRUE(std::holds_alternative<Result>(r));
  std::istringstream in(report_text(std::get<Result>(r), f, {},
                                    {"L.FLD", "L.QVC", "written to", {2027, 1, 5, 9, 30, 0}}));
  for (std::string l; std::getline(in, l);)
    if (l.find(" angle ") != std::string::npos && l.find_first_not_of(' ') == l.find(course + " "))
      return l.substr(0, 50);
  return "";
}

TEST(LeastSquaresReport, AnAngleCarriedByCoursesOfDistanceZeroShowsAsOneSignedTurn) {
  // Turned right or left in two parts: the turn they make, as a deflection right that keeps
  // its sign (a left turn of 90 degrees is DR -90.0000, never -89.).
  const struct {
    int code;
    double first, second;
    const char* row;
  } cases[] = {
      {9, 45.0, 45.0, "     2-3     1     2     3  angle      DR  90.0000"},
      {8, 45.0, 45.0, "     2-3     1     2     3  angle      DR -90.0000"},
      {8, 30.1520, 59.4440, "     2-3     1     2     3  angle      DR -90.0000"},
      {8, 45.0002, 45.0003, "     2-3     1     2     3  angle      DR -90.0005"},
      {9, 45.0002, 44.5955, "     2-3     1     2     3  angle      DR  89.5957"},
      // 90 deg 0 min 59.8 sec: shown to the second, the 60 seconds carried.
      {9, 45.0029, 45.00308, "     2-3     1     2     3  angle      DR  90.0100"},
      {8, 45.0029, 45.00308, "     2-3     1     2     3  angle      DR -90.0100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(angle_row(carried(c.code, c.first, c.second), "2-3"), c.row) << c.code;
  }
}

}  // namespace
}  // namespace qv::bal::lsq
