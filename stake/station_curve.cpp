#include "stake/station_curve.hpp"

#include <cmath>

#include "stake/station_run.hpp"

namespace qv::stake {

StakeCurve solve_stake_curve(Position pc, Position rp, Position ec, bool previous_left) {
  StakeCurve s;
  s.curve = core::curve_from_radials(pc, rp, ec, previous_left);
  if (s.curve.unequal) {
    s.fault = CurveFault::UnequalRadii;
  } else if (!(s.curve.to_pc.distance >= kMinRadius && s.curve.to_ec.distance >= kMinRadius)) {
    s.fault = CurveFault::NoRadius;
  }
  return s;
}

StationCurve station_curve(const core::RadialCurve& curve, Position rp, double bc_station) {
  StationCurve c;
  c.rp = rp;
  c.radius = curve.radius;
  c.bc_station = bc_station;
  c.bc_azimuth = curve.to_pc.azimuth;
  c.left = curve.left;
  c.length = curve.elements.arc;
  return c;
}

Position curve_point(const StationCurve& curve, double station, float offset) {
  double phi = (station - curve.bc_station) * 180.0 / (core::kPi * curve.radius);
  double off = offset;
  if (curve.left) {
    phi = -phi;
    off = -off;
  }
  const double a = core::to_radians(curve.bc_azimuth + phi);
  const double distance = curve.radius - off;
  return {curve.rp.n + distance * std::cos(a), curve.rp.e + distance * std::sin(a)};
}

CurveStation check_curve_station(const StationCurve& curve, double station) {
  if (station < curve.bc_station) return CurveStation::BeforeBc;
  if (core::beyond(station, curve.ec_station())) return CurveStation::BeyondEc;
  return CurveStation::Inside;
}

}  // namespace qv::stake
