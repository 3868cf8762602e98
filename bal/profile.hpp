// Road profile arithmetic: full stations, grade lines, the intersection of two grades (PVI) and
// the symmetric parabolic vertical curve.
//
// Stations and elevations are doubles in the user's units (feet), a station as plain feet (1130
// is 11+30). Grades are rises per foot of station (ft/ft, 0.02 is two per cent), positive uphill
// in the direction of increasing stations; the grade of a grade list and the stationing interval
// are held in single precision, every other value in double. No angles here.
#pragma once

#include <cstdint>
#include <optional>

namespace qv::bal {

// What the profile functions refuse; the dialogue turns each into its row-21 message or beep.
enum class ProfileFault {
  None,
  Percent,        // a grade of magnitude 1 or more, typed in per cent ("FT/FT, NOT PERCENT")
  OutOfSequence,  // an ending station below the beginning ("STATIONS OUT OF SEQUENCE")
  Interval,       // a stationing interval of 0 or less
  Length,         // a curve length of 0 or less
  Parallel,       // equal grades ("GRADES ARE PARALLEL, WILL NOT INTERSECT")
};

// A grade is a ratio below 1 in magnitude, either sign; check it as it is held (a typed
// 0.99999999 held in single precision is 1).
ProfileFault check_grade(double grade);
ProfileFault check_stations(double beginning, double ending);
ProfileFault check_interval(float interval);

// The full stations after `start` and below `end` by more than the station tolerance, one
// interval apart.
struct FullStations {
  // start - r + interval, r = the remainder of start over the interval; one interval more
  // when that is within the station tolerance of the start.
  double first = 0.0;
  float interval = 0.0f;
  std::int64_t count = 0;  // 0 when none lies below the end, or the interval is not above 0
  // Each one from the first, so that a long run does not drift by repeated addition.
  double at(std::int64_t k) const { return first + static_cast<double>(k) * interval; }
};
// A start on a full station begins one interval later.
FullStations full_stations(double start, double end, float interval);

struct ProfilePoint {
  double station = 0.0;
  double elevation = 0.0;
};

// A straight grade through a known station and elevation, as the grade list holds it.
struct GradeLine {
  ProfilePoint from;
  float grade = 0.0f;
};
// Elevation at any station, before or beyond the known one alike.
double grade_elevation(const GradeLine& line, double station);

// The PVI of a grade g1 through `first` and a grade g2 through `second`.
struct TangentIntersection {
  ProfileFault fault = ProfileFault::None;  // Percent or Parallel
  ProfilePoint pvi;
};
TangentIntersection tangent_intersection(ProfilePoint first, double g1, ProfilePoint second,
                                         double g2);

struct VerticalCurve {
  ProfileFault fault = ProfileFault::None;  // Percent or Length; nothing else is set then
  double length = 0.0;
  double g1 = 0.0;  // into the curve
  double g2 = 0.0;  // out of it
  ProfilePoint bvc;
  ProfilePoint pvi;
  ProfilePoint evc;
  // The high point of a crest (g1 > g2) or the low point of a sag, when it lies on the curve
  // (BVC and EVC included); none for equal grades or a turning point beyond the curve's ends.
  std::optional<ProfilePoint> turning;
  bool crest() const { return g1 > g2; }
};
VerticalCurve curve_from_pvi(ProfilePoint pvi, double length, double g1, double g2);
VerticalCurve curve_from_bvc(ProfilePoint bvc, double length, double g1, double g2);
// Elevation on the parabola at a station; beyond the BVC or EVC the parabola is continued.
double curve_elevation(const VerticalCurve& curve, double station);

}  // namespace qv::bal
