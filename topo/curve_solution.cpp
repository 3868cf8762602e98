#include "topo/curve_solution.hpp"

#include <cmath>
#include <initializer_list>

#include "core/angles.hpp"

namespace qv::topo {

namespace {

// Stands for the infinite tangent and external of a half circle; fits the report's fields.
constexpr double kHalfCircle = 99999.999;
constexpr double kHalfCircleChord = 0.001;

}  // namespace

CurveSolution solve_curve(const CurveParts& known) {
  CurveSolution r;
  CurveParts p = known;
  p.external = std::fabs(p.external);
  if (p.delta == 0.0 && p.radius == 0.0) {
    r.fault = CurveSolutionFault::delta_or_radius_needed;
    return r;
  }
  if (std::fabs(core::dms_to_degrees(p.delta)) >= 360.0) {
    r.fault = CurveSolutionFault::delta_too_large;
    return r;
  }
  if (p.delta == 0.0 || p.radius == 0.0) {
    if (p.arc == 0.0 && p.tangent == 0.0 && p.chord == 0.0 && p.external == 0.0) {
      r.fault = CurveSolutionFault::two_knowns_needed;
      return r;
    }
    if (p.delta == 0.0) {
      const double R = p.radius;
      double d = 0.0;
      if (p.arc != 0.0) {
        d = p.arc / (core::kPi * R) * 180.0;
        if (std::fabs(d) >= 360.0) {
          r.fault = CurveSolutionFault::arc_too_long;
          return r;
        }
      } else if (p.tangent != 0.0) {
        d = 2.0 * core::to_degrees(std::atan(p.tangent / R));
      } else if (p.chord != 0.0) {
        if (p.chord > 2.0 * R) {
          r.fault = CurveSolutionFault::chord_too_long;
          return r;
        }
        if (2.0 * R - p.chord < kHalfCircleChord) {
          d = 180.0;
        } else {
          const double m = std::sqrt(R * R - (p.chord / 2.0) * (p.chord / 2.0));
          d = 2.0 * core::to_degrees(std::atan(p.chord / (2.0 * m)));
        }
      } else {
        const double t = std::sqrt((R + p.external) * (R + p.external) - R * R);
        d = 2.0 * core::to_degrees(std::atan(t / R));
      }
      p.delta = core::degrees_to_dms(d);
    } else {
      const double d = core::dms_to_degrees(p.delta);
      const double h = core::to_radians(d / 2.0);
      if (p.arc != 0.0) {
        p.radius = p.arc / (d * core::kPi) * 180.0;
      } else if (p.tangent != 0.0) {
        p.radius = p.tangent / std::tan(h);
      } else if (p.chord != 0.0) {
        p.radius = p.chord / std::sin(h) / 2.0;
      } else {
        p.radius = p.external / (1.0 / std::cos(h) - 1.0);
      }
    }
  }

  const double d = core::dms_to_degrees(p.delta);
  const double h = core::to_radians(d / 2.0);
  p.chord = std::fabs(2.0 * p.radius * std::sin(h));
  p.arc = 2.0 * core::kPi * p.radius * d / 360.0;
  if (p.delta == 180.0) {
    p.tangent = kHalfCircle;
    p.external = kHalfCircle;
  } else {
    p.tangent = p.radius * std::tan(h);
    p.external = (1.0 / std::cos(h) - 1.0) * p.radius;
  }
  p.middle_ordinate = p.radius * (1.0 - std::cos(h));
  for (const double v :
       {p.delta, p.radius, p.arc, p.tangent, p.chord, p.external, p.middle_ordinate}) {
    if (!std::isfinite(v)) {
      r.fault = CurveSolutionFault::no_solution;
      return r;
    }
  }
  r.parts = p;
  return r;
}

}  // namespace qv::topo
