// The arithmetic of a field traverse course by course, shared by its entry, its run and its
// adjustment. Angles typed and stored are packed D.MMSS; azimuths are decimal degrees clockwise
// from north; N and E in the user's units.
#pragma once

namespace qv::bal {

// Where one course leads: the bearing it ends up with and the point it reaches.
struct CourseStep {
  int code = 1;          // the course's quadrant 1..4, or its own code when it is a bearing
  double bearing = 0.0;  // packed; the angle as entered for a bearing code
  double azimuth = 0.0;  // decimal degrees
  double n = 0.0;
  double e = 0.0;
  bool turned = false;  // a relative code (6..9): the observed angle has a line of its own
};

// One course from (n, e). A relative code (6 AL, 7 AR, 8 DL, 9 DR) turns the current azimuth
// by the angle, brings it into 0..360 and takes the quadrant bearing of the result, packed; a
// bearing code (1..4, any other read as 1) is the bearing itself, and code 1 above 90 an
// azimuth. The azimuth then follows from that quadrant and packed bearing.
CourseStep course_step(int code, double angle, double distance, double azimuth, double n, double e);

// The closing field azimuth: code 1 the angle itself as an azimuth, otherwise the current
// azimuth turned by the angle.
double closing_field_azimuth(int code, double angle, double azimuth);
// The azimuth of a record bearing (quadrant code and packed bearing).
double record_azimuth(int code, double bearing);
// Closing field azimuth less record azimuth, wrapped into -180..180, packed with its sign.
double angular_misclosure(double field_azimuth, double record_azimuth);
// Total length over closing distance; 9999999 when the traverse closes exactly (or the
// distance is not above 0).
double closure_ratio(double total_length, double closing_distance);

}  // namespace qv::bal
