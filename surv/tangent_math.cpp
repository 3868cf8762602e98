#include "surv/tangent_math.hpp"

#include <cmath>

#include "core/angles.hpp"

namespace qv::surv {

namespace {

// The guard of degrees_to_dms: a delta this close to 180 packs as 180.0000.
constexpr double kStraightBack = 0.000001;

}  // namespace

bool tangent_possible(Position radius_point, Position far, double radius) {
  const double d = core::inverse(far.n - radius_point.n, far.e - radius_point.e).distance;
  return radius > 0.0 && d > radius;
}

std::optional<TangentPoint> tangent_from_point(Position radius_point, Position far, double radius,
                                               bool right) {
  if (!tangent_possible(radius_point, far, radius)) return std::nullopt;
  const core::Course c = core::inverse(far.n - radius_point.n, far.e - radius_point.e);
  TangentPoint t;
  t.tangent = std::sqrt(c.distance * c.distance - radius * radius);
  t.angle = core::to_degrees(std::atan(t.tangent / radius));
  if (right) {
    t.azimuth = c.azimuth - t.angle;
    if (t.azimuth < 0.0) t.azimuth += 360.0;
  } else {
    t.azimuth = c.azimuth + t.angle;
    if (t.azimuth > 360.0) t.azimuth -= 360.0;
  }
  const double z = core::to_radians(t.azimuth);
  t.point = {radius_point.n + radius * std::cos(z), radius_point.e + radius * std::sin(z)};
  return t;
}

double inscribed_delta(double back_azimuth, double fore_azimuth) {
  return std::fabs(180.0 - std::fabs(back_azimuth - fore_azimuth));
}

bool tangents_coincide(double delta) {
  return delta > 180.0 - kStraightBack;
}

}  // namespace qv::surv
