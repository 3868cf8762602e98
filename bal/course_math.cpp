#include "bal/course_math.hpp"

#include <cmath>

#include "core/angles.hpp"

namespace qv::bal {

namespace {
bool relative(int code) {
  return code >= 6 && code <= 9;
}
}  // namespace

CourseStep course_step(int code, double angle, double distance, double azimuth, double n,
                       double e) {
  CourseStep s;
  s.code = code;
  s.bearing = angle;
  if (relative(code)) {
    const double turned = core::turn(code, core::dms_to_degrees(angle), azimuth);
    const core::Bearing b = core::azimuth_to_bearing(turned);
    s.code = b.code;
    s.bearing = core::degrees_to_dms(b.degrees);
    s.turned = true;
  }
  // The azimuth comes from the packed bearing, as it is shown, also after a turn.
  s.azimuth = core::bearing_to_azimuth(s.code, core::dms_to_degrees(s.bearing));
  const double z = core::to_radians(s.azimuth);
  s.n = n + distance * std::cos(z);
  s.e = e + distance * std::sin(z);
  return s;
}

double closing_field_azimuth(int code, double angle, double azimuth) {
  const double a = core::dms_to_degrees(angle);
  return code == 1 ? a : core::turn(code, a, azimuth);
}

double record_azimuth(int code, double bearing) {
  return core::bearing_to_azimuth(code, core::dms_to_degrees(bearing));
}

double angular_misclosure(double field_azimuth, double record_azimuth) {
  double m = field_azimuth - record_azimuth;
  // Azimuths from a field file are not bounded; a huge one must not keep the steps busy.
  if (std::fabs(m) > 36000.0) m = std::fmod(m, 360.0);
  while (m > 180.0)
    m -= 360.0;
  while (m < -180.0)
    m += 360.0;
  const double packed = core::degrees_to_dms(std::fabs(m));
  return m < 0.0 ? -packed : packed;
}

double closure_ratio(double total_length, double closing_distance) {
  return closing_distance > 0.0 ? total_length / closing_distance : 9999999.0;
}

}  // namespace qv::bal
