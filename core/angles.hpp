// Angle conventions of the survey core.
//
// Azimuths are decimal degrees clockwise from north in [0, 360]; bearings are decimal degrees
// 0..90 within a quadrant code 1 (NE), 2 (SE), 3 (SW), 4 (NW); typed and printed angles are
// packed D.MMSS (45.3015 is 45 deg 30 min 15 sec). N and E are in the user's units (feet).
#pragma once

namespace qv::core {

// Every angle conversion of the suite uses this constant, not the exact value: results printed
// to the last digit depend on it.
inline constexpr double kPi = 3.141592654;

inline double to_radians(double degrees) {
  return degrees * kPi / 180.0;
}
inline double to_degrees(double radians) {
  return radians * 180.0 / kPi;
}

// A position: northing and easting.
struct Position {
  double n = 0.0;
  double e = 0.0;
};

// The point `distance` from `from` along `azimuth`.
Position along(Position from, double azimuth, double distance);

// Packed D.MMSS to decimal degrees; minutes and seconds have no range limit (45.75 is 46.25).
double dms_to_degrees(double packed);
// Decimal degrees to packed D.MMSS; the seconds keep their fraction.
double degrees_to_dms(double degrees);
// A packed angle as the screen, the printer and the reports show it: the seconds rounded to the
// nearest whole second first, a round 60 seconds carried into the minutes and a round 60 minutes
// into the degrees (12.29598 shows as 12.3000, 359.59597 as 360.0000). A negative angle has its
// size rounded and keeps its sign. Only for output: the job keeps the fraction.
double shown_dms(double packed);
// As degrees_to_dms for an angle of either sign: the size is packed and the sign put back
// (-90.00139 is -90.0005, not -89.9995); an angle that packs to 0 has no sign.
double signed_degrees_to_dms(double degrees);

// Quadrant code 1..4 and decimal bearing to azimuth; any other code is read as 1.
double bearing_to_azimuth(int code, double bearing);

struct Bearing {
  int code = 1;          // quadrant 1..4
  double degrees = 0.0;  // decimal bearing within the quadrant
};
Bearing azimuth_to_bearing(double azimuth);

// The quadrant of the way back along a line: two quadrants on (1 and 3, 2 and 4).
int reverse_quadrant(int code);
// The azimuth of the way back: half a turn on, kept within 360 (180 gives 360).
double back_azimuth(double azimuth);

// An azimuth brought into [0, 360] by whole turns (exactly 360 stays 360); NaN when not finite.
double normalise_azimuth(double azimuth);

// Angle-turning codes 6 (AL), 7 (AR), 8 (DL), 9 (DR) from the last azimuth, normalised so that
// the result lies in [0, 360] (exactly 360 stays 360).
double turn(int code, double angle_degrees, double last_azimuth);

// What an inverse between two points sets as the shared last values.
struct Course {
  int code = 1;          // quadrant 1..4
  double bearing = 0.0;  // packed D.MMSS
  double azimuth = 0.0;  // decimal degrees
  double distance = 0.0;
};
// Bearing, azimuth and distance of the vector (dn, de), with the cardinal tolerance 0.0001.
Course inverse(double dn, double de);

// Slope distance reduced by a packed zenith angle; a zenith of 0 means a level sight.
double horizontal_distance(double slope, double zenith_packed);

}  // namespace qv::core
