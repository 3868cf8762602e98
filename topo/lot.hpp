// The area of a lot walked corner to corner, with circular curves as courses.
//
// Positions are (N, E) in feet; azimuths decimal degrees clockwise from north in [0, 360];
// bearings packed D.MMSS. The area accumulator is the signed sum of each course's trapezoid
// (core/curve): a lot walked clockwise accumulates a negative area, and its size is the
// magnitude. A curve to the right (clockwise travel) takes off its segment, so an arc that
// bulges out of the lot adds it and one that bulges in removes it, whichever way it is walked.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/angles.hpp"
#include "core/curve.hpp"
#include "core/units.hpp"

namespace qv::topo {

inline constexpr double kSquareFeetPerAcre = 43560.0;

// The trapezoid a straight course adds to the accumulator.
double straight_course_area(core::Position from, core::Position to);

enum class CurveSide {
  from_points,  // the shorter arc from PC to EC, as the radials show it
  left,
  right,
};

enum class LotCurveFault {
  none,
  radii_unequal,  // "RADII ARE UNEQUAL,    ": the radials differ by more than 0.015
  side_needed,    // radials opposite (delta 180): the points cannot tell left from right
};

struct LotCurve {
  LotCurveFault fault = LotCurveFault::none;
  core::Course radial;  // radius point to PC: the radial bearing line
  core::Course to_ec;   // radius point to EC
  double radius = 0.0;  // mean of the radials
  double delta = 0.0;   // decimal degrees, not negative
  bool left = false;
  // False for a delta of 0: there is no side, and the direction text stays as it was.
  bool sided = true;
  core::CurveElements elements;  // chord, arc, tangent from the positive delta
  double area_change = 0.0;      // chord trapezoid less the signed segment
  double ahead_azimuth = 0.0;    // tangent at EC, the last direction after the course
  int ahead_code = 1;
  double ahead_bearing = 0.0;  // packed
};

// A curve course from PC round the radius point RP to EC. `side` chooses left or right when
// the radials are opposite (delta 180); otherwise the points decide and it is not read.
LotCurve lot_curve(core::Position pc, core::Position rp, core::Position ec,
                   CurveSide side = CurveSide::from_points);

struct LotArea {
  double square_feet = 0.0;
  double acres = 0.0;
};
LotArea lot_area(double accumulator);

// The area line of a lot or a parcel: "AREA = ... S.F., ... ACRES", or in square metres and
// hectares (core::area_line).
std::string area_text(core::Unit unit, double square);

// A lot left open: the closing course from the last corner to the first and the area with it.
struct LotClosing {
  core::Course course;
  LotArea area;
};
LotClosing close_lot(core::Position last, core::Position first, double accumulator);

// One course of a lot description: to the next corner, straight or round a radius point.
struct LotCourse {
  core::Position to;
  std::optional<core::Position> radius_point;
  CurveSide side = CurveSide::from_points;
};
struct LotWalk {
  LotCurveFault fault = LotCurveFault::none;
  std::size_t course = 0;  // the course refused, when there is a fault
  double accumulator = 0.0;
};
// The accumulator of a walk from `start` along `courses`.
LotWalk walk_lot(core::Position start, std::span<const LotCourse> courses);

}  // namespace qv::topo
