#include "bal/field_lines.hpp"

#include <gtest/gtest.h>

namespace qv::bal {
namespace {

TEST(FieldCourseLine, LeadCodeAngleAndDistanceForBearingsOnly) {
  struct Case {
    std::string lead;
    int code;
    double angle;
    double distance;
    const char* text;
  };
  const Case cases[] = {
      {course_lead(1), 1, 135.0, 100.0, " 1     NE 135.0000    100.000"},
      {course_lead(12), 3, 45.3015, 12.3456, "12     SW  45.3015     12.346"},
      {std::string(kAngleLead), 7, 90.153, 125.43, "       AR  90.1530"},
      {std::string(kCloseLead), 2, 0.0003, 0.0412, "Clsr:  SE   0.0003      0.041"},
      {course_lead(100), 4, 1.0, 1.0, "%100     NW   1.0000      1.000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(field_course_text(c.lead, c.code, c.angle, c.distance), c.text) << c.text;
}

}  // namespace
}  // namespace qv::bal
