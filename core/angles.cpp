#include "core/angles.hpp"

#include <cmath>
#include <limits>

namespace qv::core {

Position along(Position from, double azimuth, double distance) {
  const double z = to_radians(azimuth);
  return {from.n + std::cos(z) * distance, from.e + std::sin(z) * distance};
}

namespace {

// Components closer to zero than this make the inverse a cardinal direction.
constexpr double kCardinal = 0.0001;

// Beyond this the result is reduced with fmod first, so that a huge typed angle cannot keep the
// stepping loop busy; below it the steps of 360 give the same last digits as always.
constexpr double kStepLimit = 36000.0;

}  // namespace

double normalise_azimuth(double azimuth) {
  if (!std::isfinite(azimuth)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(azimuth) > kStepLimit) azimuth = std::fmod(azimuth, 360.0);
  while (azimuth < 0.0)
    azimuth += 360.0;
  while (azimuth > 360.0)
    azimuth -= 360.0;
  return azimuth;
}

double dms_to_degrees(double packed) {
  // The guards keep 45.3015 from reading as 45 deg 30 min 14.99999 sec.
  const double d = std::floor(packed + 0.000001);
  const double m = std::floor((packed - d) * 100.0 + 0.0001);
  const double s = (packed - d - m / 100.0) * 10000.0;
  return d + m / 60.0 + s / 3600.0;
}

double degrees_to_dms(double degrees) {
  const double d = std::floor(degrees + 0.000001);
  const double m = std::floor((degrees - d) * 60.0 + 0.00006);
  const double s = (degrees - d - m / 60.0) * 3600.0;
  return d + m / 100.0 + s / 10000.0;
}

double shown_dms(double packed) {
  if (!std::isfinite(packed)) return packed;
  if (packed < 0.0) return -shown_dms(-packed);
  // The guards of dms_to_degrees, so that the parts are those the packed value was made of.
  double d = std::floor(packed + 0.000001);
  double m = std::floor((packed - d) * 100.0 + 0.0001);
  double s = std::round((packed - d - m / 100.0) * 10000.0);
  // A round 60 is what rounding (or the minutes' guard of degrees_to_dms, at 12 deg 59 min
  // 59.997 sec) makes; larger parts can only be typed (45.75 is 75 minutes) and stay as typed.
  if (s == 60.0) {
    s = 0.0;
    m += 1.0;
  }
  if (m == 60.0) {
    m = 0.0;
    d += 1.0;
  }
  return d + m / 100.0 + s / 10000.0;
}

double signed_degrees_to_dms(double degrees) {
  // degrees_to_dms floors its degrees, so a negative angle would be packed one degree low.
  const double size = degrees_to_dms(std::fabs(degrees));
  return degrees < 0.0 && size != 0.0 ? -size : size;
}

double bearing_to_azimuth(int code, double bearing) {
  switch (code) {
    case 2:
      return 180.0 - bearing;
    case 3:
      return 180.0 + bearing;
    case 4:
      return 360.0 - bearing;
    default:
      return bearing;
  }
}

int reverse_quadrant(int code) {
  const int r = code + 2;
  return r > 4 ? r - 4 : r;
}

double back_azimuth(double azimuth) {
  double z = azimuth + 180.0;
  if (z > 360.0) z -= 360.0;
  return z;
}

Bearing azimuth_to_bearing(double azimuth) {
  if (azimuth > 270.0) return {4, 360.0 - azimuth};
  if (azimuth > 180.0) return {3, azimuth - 180.0};
  if (azimuth > 90.0) return {2, 180.0 - azimuth};
  return {1, azimuth};
}

double turn(int code, double angle_degrees, double last_azimuth) {
  double z = last_azimuth;
  switch (code) {
    case 6:
      z = last_azimuth + (180.0 - angle_degrees);
      break;
    case 7:
      z = last_azimuth + (angle_degrees - 180.0);
      break;
    case 8:
      z = last_azimuth - angle_degrees;
      break;
    case 9:
      z = last_azimuth + angle_degrees;
      break;
    default:  // not a turning code: the direction stays
      break;
  }
  return normalise_azimuth(z);
}

Course inverse(double dn, double de) {
  const bool n_zero = std::fabs(dn) < kCardinal;
  const bool e_zero = std::fabs(de) < kCardinal;
  if (n_zero && de > kCardinal) return {1, 90.0, 90.0, de};
  if (n_zero && de < -kCardinal) return {3, 90.0, 270.0, std::fabs(de)};
  // Coincident points land here too, with the tiny (possibly negative) dn as the distance.
  if ((dn > kCardinal || n_zero) && e_zero) return {1, 0.0, 0.0, dn};
  if (dn < -kCardinal && e_zero) return {2, 0.0, 180.0, std::fabs(dn)};

  Course c;
  c.distance = std::sqrt(dn * dn + de * de);
  const double b = to_degrees(std::atan(std::fabs(de / dn)));
  c.bearing = degrees_to_dms(b);
  // A component of exactly +-0.0001 escapes the cardinal cases above; zero counts as positive
  // here so that every vector gets a quadrant that matches its azimuth.
  if (dn >= 0.0 && de >= 0.0) {
    c.code = 1;
    c.azimuth = b;
  } else if (dn < 0.0 && de >= 0.0) {
    c.code = 2;
    c.azimuth = 180.0 - b;
  } else if (dn < 0.0 && de < 0.0) {
    c.code = 3;
    c.azimuth = 180.0 + b;
  } else {
    c.code = 4;
    c.azimuth = 360.0 - b;
  }
  return c;
}

double horizontal_distance(double slope, double zenith_packed) {
  if (zenith_packed == 0.0) zenith_packed = 90.0;  // a zenith of 0 is a level sight
  // The packed reading is for non-negative angles; |sin| is even, so a typed sign is dropped.
  const double zenith = dms_to_degrees(std::fabs(zenith_packed));
  return std::fabs(slope * std::sin(to_radians(zenith)));
}

}  // namespace qv::core
