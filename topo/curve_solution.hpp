// The elements of a circular curve completed from delta or radius and one more element.
//
// Delta is packed D.MMSS; lengths in the user's units. A value of 0 is not given; the external
// distance is taken by its magnitude.
#pragma once

namespace qv::topo {

struct CurveParts {
  double delta = 0.0;  // packed
  double radius = 0.0;
  double arc = 0.0;
  double tangent = 0.0;
  double chord = 0.0;
  double external = 0.0;
  double middle_ordinate = 0.0;  // R (1 - cos delta/2), found, never given
};

enum class CurveSolutionFault {
  none,
  delta_or_radius_needed,  // "DELTA AND/OR RADIUS MUST BE ENTERED"
  two_knowns_needed,       // "TWO KNOWNS MUST BE ENTERED"
  chord_too_long,          // a chord above twice the radius: no circle holds it
  delta_too_large,         // a delta of 360 or more is no curve
  arc_too_long,            // an arc as long as the circle or longer
  no_solution,             // the parts give no finite curve
};

struct CurveSolution {
  CurveSolutionFault fault = CurveSolutionFault::none;
  CurveParts parts;  // every element; tangent and external 99999.999 for a delta of 180
};

// Delta and radius, when both are given, settle the curve; otherwise the first given of arc,
// tangent, chord and external distance completes the missing one. A chord within 0.001 short
// of twice the radius is a half circle.
CurveSolution solve_curve(const CurveParts& known);

}  // namespace qv::topo
