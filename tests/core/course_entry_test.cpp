#include "core/course_entry.hpp"

#include <gtest/gtest.h>

#include "typed.hpp"

namespace qv::core {
namespace {

// Keys typed with point 1 in place and occupied.
struct Entered : test::Typed {
  explicit Entered(std::string_view keys) : Typed(keys) {
    job.northing[1] = 1000.0;
    job.easting[1] = 1000.0;
    job.occupied = 1;
  }
};

CourseStyle traverse() {
  return CourseStyle::traverse();
}
CourseStyle sideshot() {
  return CourseStyle::sideshot();
}
CourseStyle field_traverse() {
  CourseStyle s = CourseStyle::field_traverse();
  s.foresight = true;  // a course after the first
  s.code_keys = kForesightCodes;
  return s;
}

TEST(CourseEntry, WhatEachStyleAnswers) {
  struct Case {
    const char* name;
    CourseStyle style;
    std::string_view keys;
    CourseEntry::Kind kind;
  };
  const Case cases[] = {
      {"traverse: Esc at the code", traverse(), "{Esc}", CourseEntry::Kind::Leave},
      {"traverse: a curve", traverse(), "-{Enter}", CourseEntry::Kind::Curve},
      // Esc at the angle goes back to the code prompt, Esc there leaves.
      {"traverse: Esc at the angle", traverse(), "7{Enter}{Esc}{Esc}", CourseEntry::Kind::Leave},
      {"sideshot: Esc at the angle", sideshot(), "7{Enter}{Esc}", CourseEntry::Kind::Abandon},
      {"sideshot: a dash", sideshot(), "-{Enter}", CourseEntry::Kind::Abandon},
      {"field traverse: a turn of distance 0", field_traverse(), "9{Enter}10{Enter}0{Enter}",
       CourseEntry::Kind::Course},
  };
  for (const Case& c : cases) {
    Entered e(c.keys);
    CourseStyle style = c.style;
    int last = 1;
    EXPECT_EQ(read_course(e.ctx, style, last).kind, c.kind) << c.name;
  }
}

TEST(CourseEntry, ACourseAsTyped) {
  Entered e("9{Enter}-10.3{Enter}100{Enter}+");
  CourseStyle style = traverse();
  int last = 1;
  const CourseEntry c = read_course(e.ctx, style, last);
  EXPECT_EQ(c.kind, CourseEntry::Kind::Course);
  EXPECT_EQ(c.code, 9);
  EXPECT_EQ(c.angle, -10.3);
  EXPECT_EQ(c.distance, 100.0);
  EXPECT_EQ(c.point, 2);
  EXPECT_EQ(last, 2);
  // The traverse's code and angle are the job's last ones at once.
  EXPECT_EQ(e.job.last_code, 9);
  EXPECT_EQ(e.job.last_bearing, -10.3);
  EXPECT_EQ(e.job.last_distance, 100.0);
}

TEST(CourseEntry, ARefusalGoesWithTheNextAnswer) {
  // Row 21 is cleared after every answer, Esc included: the refusal of an angle does not stand
  // over the code prompt it was left for.
  Entered e("2{Enter}95{Enter}{Esc}1{Enter}{Esc}{Esc}");
  CourseStyle style = traverse();
  int last = 1;
  EXPECT_EQ(read_course(e.ctx, style, last).kind, CourseEntry::Kind::Leave);
  EXPECT_EQ(e.console.beeps(), 1);
  EXPECT_EQ(e.ctx.screen.text(21, 1, 27), std::string(27, ' '));
}

TEST(CourseEntry, DefaultCodeFollowsTheCodesTheForesightTakes) {
  // The field traverse's first course is a bearing: 2 does not become the default, 1 does.
  for (const auto& [key, after] : {std::pair{'2', '7'}, std::pair{'1', '1'}}) {
    Entered e(std::string(1, key) + "{Enter}10{Enter}0{Enter}");
    CourseStyle style = field_traverse();
    style.foresight = false;
    style.code_keys = "1234";
    int last = 1;
    EXPECT_EQ(read_course(e.ctx, style, last).code, key - '0');
    EXPECT_EQ(style.default_code, after) << key;
  }
}

TEST(CourseEntry, WhatEachPresetTakes) {
  using Kind = CourseEntry::Kind;
  const CourseStyle shot = CourseStyle::topo_shot(CourseStyle::Vertical::Elevation);
  struct Case {
    const char* name;
    CourseStyle style;
    bool zenith_on;
    std::string_view keys;
    Kind kind;
    double distance;
    int point;
    int beeps;
  };
  const Case cases[] = {
      {"traverse: + after the last", CourseStyle::traverse(), false, "7{Enter}10{Enter}100{Enter}+",
       Kind::Course, 100.0, 2, 0},
      {"traverse: a slope distance under ZENITH", CourseStyle::traverse(), true,
       "7{Enter}10{Enter}60{Enter}100{Enter}+", Kind::Course, 86.6025, 2, 0},
      {"inserted course: + refused", CourseStyle::inserted_course(), false,
       "7{Enter}10{Enter}100{Enter}+5{Enter}", Kind::Course, 100.0, 5, 1},
      {"inserted course: no zenith under ZENITH", CourseStyle::inserted_course(), true,
       "7{Enter}10{Enter}100{Enter}5{Enter}", Kind::Course, 100.0, 5, 0},
      {"sideshot: 0 repeats the last course", CourseStyle::sideshot(), false, "0{Enter}100{Enter}+",
       Kind::Course, 100.0, 2, 0},
      {"topo shot: 0 refused", shot, false, "0{Enter}", Kind::Abandon, 0.0, 0, 1},
      // Delta elevation, distance, the rod kept, the default description, "+".
      {"topo shot: its own rows", shot, false, "7{Enter}10{Enter}5{Enter}100{Enter}{Enter}{Enter}+",
       Kind::Course, 100.0, 2, 0},
  };
  for (const Case& c : cases) {
    Entered e(c.keys);
    e.job.zenith_on = c.zenith_on;
    e.job.last_code = 1;
    CourseStyle style = c.style;
    int last = 1;
    const CourseEntry r = read_course(e.ctx, style, last);
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_NEAR(r.distance, c.distance, 0.0005) << c.name;
    EXPECT_EQ(r.point, c.point) << c.name;
    EXPECT_EQ(e.console.beeps(), c.beeps) << c.name;
  }
}

TEST(CourseEntry, TheShotAsksItsPointBesideItsDescription) {
  Entered e("7{Enter}10{Enter}5{Enter}100{Enter}{Enter}{Enter}+");
  CourseStyle style = CourseStyle::topo_shot(CourseStyle::Vertical::Elevation);
  style.description = "TREE";
  int last = 1;
  const CourseEntry c = read_course(e.ctx, style, last);
  EXPECT_EQ(c.description, "TREE");
  EXPECT_EQ(e.ctx.screen.text(24, 1, 20), "Description: TREE   ");
  EXPECT_EQ(e.ctx.screen.text(24, 42, 10), "Point #: 2");
  EXPECT_EQ(e.ctx.screen.text(23, 37, 6), "Rod ( ");
}

TEST(CourseEntry, TheFieldTraverseKeepsItsCloseHintUnderTheAngle) {
  // Esc at the distance brings back the hint the field traverse shows from the code on.
  Entered e("7{Enter}10{Enter}{Esc}{Esc}{Esc}");
  CourseStyle style = field_traverse();
  int last = 1;
  EXPECT_EQ(read_course(e.ctx, style, last).kind, CourseEntry::Kind::Leave);
  EXPECT_EQ(e.ctx.screen.text(23, 1, 19), "(or <Esc> to Close)");
}

}  // namespace
}  // namespace qv::core
