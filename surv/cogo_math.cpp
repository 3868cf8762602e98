#include "surv/cogo_math.hpp"

#include <cmath>

#include "core/angles.hpp"

namespace qv::surv {

namespace {
constexpr double kSquareFeetPerAcre = 43560.0;
}

double signed_degrees(double packed) {
  const double magnitude = core::dms_to_degrees(std::fabs(packed));
  return packed < 0.0 ? -magnitude : magnitude;
}

bool bearing_over_90(int code, double angle_packed) {
  return code >= 2 && code <= 4 && angle_packed > 90.0;
}

bool bearing_negative(int code, double angle_packed) {
  return code >= 1 && code <= 4 && angle_packed < 0.0;
}

Direction course_direction(int code, double angle_packed, double last_azimuth) {
  Direction d{code, angle_packed, 0.0};
  if (code >= 6 && code <= 9) {
    const double z = core::turn(code, signed_degrees(angle_packed), last_azimuth);
    const core::Bearing b = core::azimuth_to_bearing(z);
    d.code = b.code;
    d.bearing = core::degrees_to_dms(b.degrees);
  }
  d.azimuth = core::bearing_to_azimuth(d.code, signed_degrees(d.bearing));
  return d;
}

Offset course_offset(double azimuth, double distance) {
  const double z = core::to_radians(azimuth);
  return {std::cos(z) * distance, std::sin(z) * distance};
}

AreaFigures area_figures(double accumulator) {
  const double a = std::fabs(accumulator);
  return {a, a / kSquareFeetPerAcre};
}

}  // namespace qv::surv
