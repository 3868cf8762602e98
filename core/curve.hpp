// Circular curves: elements, the three constructions and the four-line curve report.
//
// Delta is positive for a curve to the right (clockwise travel), negative to the left; angles
// are decimal degrees unless named packed; positions are (N, E).
#pragma once

#include <optional>
#include <string_view>

#include "core/context.hpp"

namespace qv::core {

struct Position {
  double n = 0.0;
  double e = 0.0;
};

inline constexpr std::string_view kRight = "TO THE RIGHT";
inline constexpr std::string_view kLeft = " TO THE LEFT";
inline constexpr std::string_view kNoDirection = "            ";

struct CurveElements {
  double chord = 0.0;    // |2 R sin(delta/2)|
  double arc = 0.0;      // signed like delta
  double tangent = 0.0;  // signed like delta; 99999.999 when |delta| is exactly 180
  double segment = 0.0;  // area between chord and arc, signed like delta
};
CurveElements curve_elements(double delta, double radius);

struct TangentCurve {
  Position ec;
  Position rp;
  double ahead_azimuth = 0.0;  // in 0..360
  double delta = 0.0;          // decimal degrees, signed
  double area_change = 0.0;    // chord trapezoid less the segment
  CurveElements elements;
};
// The traverse curve course: `delta_packed` is the typed signed delta in D.MMSS.
TangentCurve curve_from_tangent(Position pc, double back_azimuth, double delta_packed,
                                double radius);

struct RadialCurve {
  double radius = 0.0;
  double delta = 0.0;  // signed
  bool left = false;
  double ahead_azimuth = 0.0;
  double area_change = 0.0;
  CurveElements elements;  // from |delta|
};
// The curve inverse: nullopt when the radial distances differ by more than 0.015 ("RADII ARE
// UNEQUAL"). `previous_left` is the direction kept from the previous curve, used when the
// radials are exactly opposite or equal.
std::optional<RadialCurve> curve_from_radials(Position pc, Position rp, Position ec,
                                              bool previous_left);

struct PiCurve {
  double delta = 0.0;  // always positive
  CurveElements elements;
  Position bc;
  Position ec;
  Position rp;
};
PiCurve curve_from_pi(Position pi, double back_azimuth, double fore_azimuth, double radius);

// The four report lines: delta and radius, arc/tangent/chord, the radius point line and the
// end point line (labels "Radius Point" and "End Curve"); the end point becomes the occupied
// point.
void curve_report(Context& ctx, int rp, int ec, double delta_packed_abs,
                  std::string_view direction, double radius, const CurveElements& elements);

// Stores a curve record (PC, RP, EC) when LINES is on and the next free record is below 200.
bool record_curve(Job& job, int pc, int rp, int ec);

}  // namespace qv::core
