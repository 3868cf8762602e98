// The arithmetic of the COGO courses, apart from their prompts.
//
// Angles typed and shown are packed D.MMSS; azimuths are decimal degrees clockwise from north;
// codes are the angle codes 1-4 (quadrant bearings, code 1 above 90 an azimuth) and 6-9 (AL,
// AR, DL, DR turned from the last azimuth). N and E in the user's units.
#pragma once

namespace qv::surv {

// A packed angle that may carry a sign: the packed reading holds for the magnitude only.
double signed_degrees(double packed);

// Whether a typed angle is refused for its code: quadrant bearings (codes 2-4) above 90, and
// any negative angle of a bearing code (1-4), which names no direction.
bool bearing_over_90(int code, double angle_packed);
bool bearing_negative(int code, double angle_packed);

struct Direction {
  int code = 1;          // quadrant 1..4
  double bearing = 0.0;  // packed, as the course line shows it
  double azimuth = 0.0;  // decimal degrees
};
// The direction a course takes: codes 1-4 as typed, codes 6-9 turned from `last_azimuth` and
// brought back to a quadrant bearing. The azimuth is always taken from the packed bearing, so
// that it is the direction the course line shows.
Direction course_direction(int code, double angle_packed, double last_azimuth);

struct Offset {
  double dn = 0.0;
  double de = 0.0;
};
Offset course_offset(double azimuth, double distance);

// The area report figures of an accumulator: square units (its magnitude) and acres.
struct AreaFigures {
  double square_feet = 0.0;
  double acres = 0.0;
};
AreaFigures area_figures(double accumulator);

}  // namespace qv::surv
