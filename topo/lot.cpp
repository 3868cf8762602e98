#include "topo/lot.hpp"

#include <cmath>

#include "core/units.hpp"

namespace qv::topo {

namespace {

// Radials further apart than this do not lie on one circle (held single, as it always was).
constexpr double kRadialTolerance = static_cast<double>(0.015f);
// Radials opposite up to rounding: a half circle computed elsewhere comes back as 179.99999...
constexpr double kHalfCircleTolerance = 1e-6;

}  // namespace

double straight_course_area(core::Position from, core::Position to) {
  return core::trapezoid(to.n - from.n, to.e - from.e, from.e);
}

LotCurve lot_curve(core::Position pc, core::Position rp, core::Position ec, CurveSide side) {
  LotCurve c;
  c.radial = core::inverse(pc.n - rp.n, pc.e - rp.e);
  c.to_ec = core::inverse(ec.n - rp.n, ec.e - rp.e);
  if (std::fabs(c.radial.distance - c.to_ec.distance) > kRadialTolerance) {
    c.fault = LotCurveFault::radii_unequal;
    return c;
  }
  c.radius = (c.radial.distance + c.to_ec.distance) / 2.0;

  const double d = c.radial.azimuth - c.to_ec.azimuth;
  if (std::fabs(std::fabs(d) - 180.0) < kHalfCircleTolerance) {
    if (side == CurveSide::from_points) {
      c.fault = LotCurveFault::side_needed;
      return c;
    }
    c.delta = 180.0;
    c.left = side == CurveSide::left;
  } else if (d > 180.0) {
    c.delta = 360.0 - d;
  } else if (d < -180.0) {
    c.delta = d + 360.0;
    c.left = true;
  } else if (d < 0.0) {
    c.delta = -d;
  } else if (d > 0.0) {
    c.delta = d;
    c.left = true;
  } else {
    c.sided = false;
  }

  c.elements = core::curve_elements(c.delta, c.radius);
  const double segment = core::curve_elements(c.left ? -c.delta : c.delta, c.radius).segment;
  c.area_change = straight_course_area(pc, ec) - segment;

  c.ahead_azimuth = core::normalise_azimuth(c.to_ec.azimuth + (c.left ? -90.0 : 90.0));
  const core::Bearing b = core::azimuth_to_bearing(c.ahead_azimuth);
  c.ahead_code = b.code;
  c.ahead_bearing = core::degrees_to_dms(b.degrees);
  return c;
}

std::string area_text(core::Unit unit, double square) {
  return core::area_line(unit, square, core::large_area(unit, square));
}

LotArea lot_area(double accumulator) {
  const double area = std::fabs(accumulator);
  return {area, area / kSquareFeetPerAcre};
}

LotClosing close_lot(core::Position last, core::Position first, double accumulator) {
  return {core::inverse(first.n - last.n, first.e - last.e),
          lot_area(accumulator + straight_course_area(last, first))};
}

LotWalk walk_lot(core::Position start, std::span<const LotCourse> courses) {
  LotWalk w;
  core::Position at = start;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    const LotCourse& c = courses[i];
    if (c.radius_point) {
      const LotCurve curve = lot_curve(at, *c.radius_point, c.to, c.side);
      if (curve.fault != LotCurveFault::none) {
        w.fault = curve.fault;
        w.course = i;
        return w;
      }
      w.accumulator += curve.area_change;
    } else {
      w.accumulator += straight_course_area(at, c.to);
    }
    at = c.to;
  }
  return w;
}

}  // namespace qv::topo
