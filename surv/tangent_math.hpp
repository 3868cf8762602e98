// Tangents to circular curves: the point where a line from an outside point touches a circle
// about a radius point, and whether two tangents through a P.I. can hold an inscribed curve.
//
// Azimuths are decimal degrees clockwise from north; positions are (N, E) in the user's units.
#pragma once

#include <optional>

#include "core/curve.hpp"

namespace qv::surv {

using core::Position;

struct TangentPoint {
  Position point;        // on the circle
  double azimuth = 0.0;  // radius point to the tangent point, 0..360
  double tangent = 0.0;  // length from the tangent point to the far point
  double angle = 0.0;    // at the radius point, between far point and tangent point
};
// nullopt when the far point lies on or inside the circle, or the radius is not positive
// ("INPUT ERROR"). `right`: the far point lies right of the tangent point (seen from the
// radius point), so the tangent point is turned counter-clockwise from the far point.
std::optional<TangentPoint> tangent_from_point(Position radius_point, Position far, double radius,
                                               bool right);
// The same test alone, made before the right/left question.
bool tangent_possible(Position radius_point, Position far, double radius);

// Delta of the curve inscribed between the back and fore tangents, |180 - |zb - zf||.
double inscribed_delta(double back_azimuth, double fore_azimuth);
// A delta of 180 degrees to within the guard of the D.MMSS conversion (it packs as 180.0000):
// both tangents run the same way from the P.I., and the tangent length R tan(delta / 2) has no
// finite value (through the suite's pi it comes out huge, and negative at exactly 180).
bool tangents_coincide(double delta);

}  // namespace qv::surv
