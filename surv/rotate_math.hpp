// Rotation, translation and scaling of points as one rigid figure about an axis point.
//
// Azimuths are decimal degrees clockwise from north; a positive rotation turns clockwise (it is
// added to azimuths). Typed angles are packed D.MMSS; positions are (N, E).
#pragma once

#include "core/angles.hpp"
#include "core/curve.hpp"

namespace qv::surv {

using core::Position;

struct Rotation {
  double degrees = 0.0;  // added to every azimuth from the axis
  double shown = 0.0;    // packed, for the report; negative for a counter-clockwise turn
};
// The rotation given by an angle code and its packed angle: 7 (AR) turns clockwise by the
// angle, 6 (AL) counter-clockwise, 1-4 give the new bearing of the reference line whose azimuth
// is `reference_azimuth`. A negative angle keeps its sign through the D.MMSS conversion.
Rotation rotation_for(int code, double angle_packed, double reference_azimuth);

struct Transform {
  Position axis;  // taken once, when the function starts
  Position target;
  double rotation = 0.0;  // decimal degrees
  double scale = 1.0;
};

struct Moved {
  Position point;
  core::Course course;  // the inverse from the axis, azimuth rotated and distance scaled
};
Moved transform(const Transform& t, Position p);

}  // namespace qv::surv
