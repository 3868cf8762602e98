#include "topo/triangle.hpp"

#include <string>

#include <gtest/gtest.h>

#include "core/angles.hpp"
#include "core/numfmt.hpp"

namespace qv::topo {
namespace {

constexpr double kLength = 0.0005;

std::string packed(double degrees) {
  return core::Template("###.####").format(core::degrees_to_dms(degrees));
}

struct SolvedCase {
  const char* name;
  Triangle known;
  const char* A;
  const char* B;
  const char* C;
  double a, b, c;
};

const SolvedCase kSolved[] = {
    // Two angles and a side: C = 90, a = 10 sin 30 = 5, b = 10 sin 60 = 8.660.
    {"A B c", {30, 60, 0, 0, 0, 10}, " 30.0000", " 60.0000", " 90.0000", 5.0, 8.660254, 10.0},
    // From b: C = 80, a = 10 sin 40 / sin 60 = 7.4223, c = 10 sin 80 / sin 60 = 11.3716.
    {"A B b", {40, 60, 0, 0, 10, 0}, " 40.0000", " 60.0000", " 80.0000", 7.422272, 10.0, 11.371580},
    // Three sides: the 3-4-5 right triangle, 36 deg 52 min 12 sec and 53 deg 7 min 48 sec.
    {"a b c", {0, 0, 0, 3, 4, 5}, " 36.5212", " 53.0748", " 90.0000", 3.0, 4.0, 5.0},
    // Two sides and the angle between: c^2 = 25 + 64 - 80 cos 60 = 49, c = 7;
    // A = asin(5 sin 60 / 7) = 38.2132 deg.
    {"a b C", {0, 0, 60, 5, 8, 0}, " 38.1248", " 81.4712", " 60.0000", 5.0, 8.0, 7.0},
    {"b c A", {60, 0, 0, 0, 8, 5}, " 60.0000", " 81.4712", " 38.1248", 7.0, 8.0, 5.0},
    // Two sides and an angle opposite: a = 7, b = 8, A = 60, sin B = 8 sin 60 / 7 = 0.98974;
    // the acute B = 81.7868 gives c = 5 (the obtuse 98.2132 would give c = 3).
    {"a b A", {60, 0, 0, 7, 8, 0}, " 60.0000", " 81.4712", " 38.1248", 7.0, 8.0, 5.0},
    // a = 1, b = 2, A = 30: sin B = 2 sin 30 = 1 + 1.2e-10 with the suite's pi: a right angle,
    // C = 60, c = sqrt(1 + 4 - 4 cos 60) = sqrt 3.
    {"a b A right", {30, 0, 0, 1, 2, 0}, " 30.0000", " 90.0000", " 60.0000", 1.0, 2.0, 1.732051},
    // The same from the other pair: b = 2, c = 1, C = 30 gives B = 90.
    {"b c C right", {0, 0, 30, 0, 2, 1}, " 60.0000", " 90.0000", " 30.0000", 1.732051, 2.0, 1.0},
};

TEST(Triangle, SolvesEveryKnownSet) {
  for (const auto& c : kSolved) {
    const TriangleSolution s = solve_triangle(c.known);
    ASSERT_EQ(s.fault, TriangleFault::none) << c.name;
    EXPECT_EQ(packed(s.t.A), c.A) << c.name;
    EXPECT_EQ(packed(s.t.B), c.B) << c.name;
    EXPECT_EQ(packed(s.t.C), c.C) << c.name;
    EXPECT_NEAR(s.t.a, c.a, kLength) << c.name;
    EXPECT_NEAR(s.t.b, c.b, kLength) << c.name;
    EXPECT_NEAR(s.t.c, c.c, kLength) << c.name;
  }
}

// Two sides and an angle opposite the shorter of them: the acute triangle first, the obtuse one
// second. a = 8, b = 6, B = 40: sin A = 8 sin 40 / 6 = 0.85707, A = 58 59 13.1 and C = 81 00
// 46.9 (c = 9.2198), or A = 121 00 46.9 and C = 18 59 13.1 (c = 3.0370). a = 7, b = 8, A = 60:
// B = 81 47 12.4 (c = 5) or 98 12 47.6 (c = 3).
TEST(Triangle, TwoSidesAndAnAngleCanFitTwoTriangles) {
  struct Case {
    const char* name;
    Triangle known;
    const char *A, *B, *C;
    double c;
    const char *A2, *B2, *C2;
    double c2;
  };
  const Case cases[] = {
      {"a b B",
       {0, 40, 0, 8, 6, 0},
       " 58.5913",
       " 40.0000",
       " 81.0047",
       9.219754,
       "121.0047",
       " 40.0000",
       " 18.5913",
       3.036958},
      {"a b A",
       {60, 0, 0, 7, 8, 0},
       " 60.0000",
       " 81.4712",
       " 38.1248",
       5.0,
       " 60.0000",
       " 98.1248",
       " 21.4712",
       3.0},
  };
  for (const auto& c : cases) {
    const TriangleSolution s = solve_triangle(c.known);
    ASSERT_EQ(s.fault, TriangleFault::none) << c.name;
    EXPECT_EQ(packed(s.t.A) + packed(s.t.B) + packed(s.t.C), std::string(c.A) + c.B + c.C)
        << c.name;
    EXPECT_NEAR(s.t.c, c.c, kLength) << c.name;
    ASSERT_TRUE(s.second.has_value()) << c.name;
    EXPECT_EQ(packed(s.second->A) + packed(s.second->B) + packed(s.second->C),
              std::string(c.A2) + c.B2 + c.C2)
        << c.name;
    EXPECT_NEAR(s.second->a, c.known.a, kLength) << c.name;
    EXPECT_NEAR(s.second->b, c.known.b, kLength) << c.name;
    EXPECT_NEAR(s.second->c, c.c2, kLength) << c.name;
  }
}

TEST(Triangle, OneTriangleOnlyHasNoSecond) {
  struct Case {
    const char* name;
    Triangle known;
  };
  const Case cases[] = {
      // The angle lies opposite the longer side: 6 sin 40 / 8 gives B = 28.8, and the obtuse
      // 151.2 with A = 40 leaves no room.
      {"opposite the longer side", {40, 0, 0, 8, 6, 0}},
      // The sides alike: the obtuse angle would leave 0 for the third.
      {"sides alike", {40, 0, 0, 5, 5, 0}},
      // A right angle (sin B = 1 by rounding) is one triangle.
      {"right angle", {30, 0, 0, 1, 2, 0}},
      // A negative angle is solved as before, and no second triangle is made of it.
      {"negative angle", {-40, 0, 0, 8, 6, 0}},
  };
  for (const auto& c : cases) {
    const TriangleSolution s = solve_triangle(c.known);
    EXPECT_EQ(s.fault, TriangleFault::none) << c.name;
    EXPECT_FALSE(s.second.has_value()) << c.name;
  }
  for (const auto& c : kSolved) {
    if (std::string(c.name) == "a b A") continue;  // two triangles, above
    EXPECT_FALSE(solve_triangle(c.known).second.has_value()) << c.name;
  }
}

TEST(Triangle, RefusedSets) {
  struct Case {
    const char* name;
    Triangle known;
    TriangleFault fault;
  };
  const Case cases[] = {
      {"three angles", {60, 60, 60, 0, 0, 0}, TriangleFault::three_angles},
      {"two knowns", {60, 0, 0, 10, 0, 0}, TriangleFault::three_knowns_needed},
      {"four knowns", {60, 60, 0, 10, 10, 0}, TriangleFault::three_knowns_needed},
      {"angles over 180", {100, 90, 0, 10, 0, 0}, TriangleFault::angle_sum},
      {"angles of exactly 180", {100, 80, 0, 10, 0, 0}, TriangleFault::angle_sum},
      // sin B = 2 sin 60 = 1.73.
      {"side too short", {60, 0, 0, 1, 2, 0}, TriangleFault::no_solution_sides_angle},
      // sin B = 1.01 sin 100 = 0.9947 < 1, but B = 84.1 and A + B > 180.
      {"obtuse angle, longer other side",
       {100, 0, 0, 1, 1.01, 0},
       TriangleFault::no_solution_sides_angle},
      // c^2 = 1 + 1 - 2 cos 360 = 0.
      {"sides folded flat", {0, 0, 360, 1, 1, 0}, TriangleFault::no_solution_sides_angle},
      {"s equals c", {0, 0, 0, 1, 2, 3}, TriangleFault::no_solution_three_sides},
      {"too long a side", {0, 0, 0, 1, 2, 5}, TriangleFault::no_solution_three_sides},
      // 0.1 + 0.2 exceeds 0.3 by 5.6e-17 in double: flat, not a triangle of 0, 0 and 180 deg.
      {"flat up to rounding", {0, 0, 0, 0.1, 0.2, 0.3}, TriangleFault::no_solution_three_sides},
  };
  for (const auto& c : cases)
    EXPECT_EQ(solve_triangle(c.known).fault, c.fault) << c.name;
}

}  // namespace
}  // namespace qv::topo
