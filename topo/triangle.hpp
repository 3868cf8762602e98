// The plane triangle from three known parts.
//
// Angles A, B, C are decimal degrees (typed packed D.MMSS, converted by the caller); sides a, b,
// c lie opposite them, in the user's units. A value of 0 is not given.
#pragma once

#include <optional>

namespace qv::topo {

struct Triangle {
  double A = 0.0, B = 0.0, C = 0.0;
  double a = 0.0, b = 0.0, c = 0.0;
};

enum class TriangleFault {
  none,
  three_angles,             // "NO SOLUTION FOR THREE KNOWN ANGLES"
  three_knowns_needed,      // "THREE KNOWNS MUST BE ENTERED" (more than three as well)
  angle_sum,                // "SUM OF 2 ANGLES > 180°"
  no_solution_sides_angle,  // "NO SOLUTION FOR THESE 2 SIDES AND ANGLE"
  no_solution_three_sides,  // "NO SOLUTION FOR THESE THREE SIDES"
};

struct TriangleSolution {
  TriangleFault fault = TriangleFault::none;
  Triangle t;  // every part, when there is no fault
  // Two sides and an angle opposite the shorter of them fit two triangles (a = 8, b = 6,
  // B = 40: A = 58 59 13 or 121 00 47); `t` is the one with the acute angle, this the other.
  std::optional<Triangle> second;
};

// Two angles and a side by the law of sines; two sides and the angle between them by the law
// of cosines; two sides and an angle opposite one of them by the law of sines, taking the acute
// angle first and the obtuse one as the second triangle where it closes one (a sine within 1e-9
// of 1 is a right angle and has no second: 1, 2 and 30 deg reach 1 + 1.2e-10 by rounding); three
// sides by the half-angle rule. The last three take their angles from the
// three sides. Sides that fall short of a triangle by less than 1e-9 of the half perimeter
// count as in one line (0.1, 0.2, 0.3 does not quite in double precision).
TriangleSolution solve_triangle(const Triangle& known);

}  // namespace qv::topo
