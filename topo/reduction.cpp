#include "topo/reduction.hpp"

#include <cmath>

namespace qv::topo {

namespace {

// A stadia elevation times ten must fit a 16-bit integer.
constexpr float kStadiaRoundTop = 3276.0f;
constexpr float kStadiaRoundBottom = -3276.8f;

double level_if_zero(double zenith_packed) {
  return zenith_packed == 0.0 ? 90.0 : zenith_packed;
}

}  // namespace

Reduction reduce_zenith(double zenith_packed, double slope) {
  const double z = core::to_radians(core::signed_degrees(level_if_zero(zenith_packed)));
  return {std::fabs(std::sin(z) * slope), static_cast<float>(std::cos(z) * slope)};
}

Reduction reduce_delta(std::optional<double> delta_elevation, double horizontal) {
  Reduction r{horizontal, std::nullopt};
  if (delta_elevation) r.vertical = static_cast<float>(*delta_elevation);
  return r;
}

double stadia_vertical_angle(double angle_packed, bool zenith) {
  if (zenith) {
    const double a = core::dms_to_degrees(std::fabs(level_if_zero(angle_packed)));
    return a > 0.0 && a < 180.0 ? 90.0 - a : a - 270.0;
  }
  const double a = core::dms_to_degrees(std::fabs(angle_packed));
  return angle_packed < 0.0 ? -a : a;
}

Reduction reduce_stadia(double angle_packed, bool zenith, double stadia_distance) {
  const double alpha = core::to_radians(stadia_vertical_angle(angle_packed, zenith));
  const double c = std::cos(alpha);
  return {std::fabs(c * c * stadia_distance),
          static_cast<float>(stadia_distance * std::sin(2.0 * alpha) / 2.0)};
}

std::optional<float> shot_elevation(std::optional<float> vertical, float rod, float hi,
                                    double ground) {
  if (!vertical) return std::nullopt;
  return static_cast<float>(static_cast<double>(*vertical) - rod + hi + ground);
}

float stadia_rounded(float elevation) {
  if (!(elevation < kStadiaRoundTop) || elevation < kStadiaRoundBottom) return elevation;
  return static_cast<float>(std::round(static_cast<double>(elevation) * 10.0) / 10.0);
}

Backsight backsight_from_bearing(int code, double bearing_packed) {
  Backsight b;
  b.quadrant = code;
  b.code = core::reverse_quadrant(code);
  b.bearing = bearing_packed;
  b.azimuth = core::bearing_to_azimuth(b.code, core::dms_to_degrees(bearing_packed));
  return b;
}

Backsight backsight_from_recall(const core::Course& recalled) {
  Backsight b;
  b.quadrant = recalled.code;
  b.code = core::reverse_quadrant(recalled.code);
  b.bearing = recalled.bearing;
  b.azimuth = core::back_azimuth(recalled.azimuth);
  return b;
}

core::CourseStep foresight(int code, double angle_packed, double last_azimuth, double setup_n,
                           double setup_e, double horizontal) {
  return core::course_step(code, angle_packed, horizontal, last_azimuth, setup_n, setup_e);
}

}  // namespace qv::topo
