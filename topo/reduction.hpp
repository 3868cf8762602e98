// Reductions of one topographic shot: the vertical observation and distance, the elevation of
// the new point and the direction from the setup.
//
// Angles typed are packed D.MMSS; azimuths are decimal degrees clockwise from north in
// [0, 360]; N, E, distances and elevations in the user's units (feet). The vertical difference
// is the height of the sighted target above the instrument's horizontal line, kept in single
// precision like the elevations of the point table. A shot without elevation carries no
// vertical difference at all (an empty optional), so that every real difference, 999 included,
// keeps its elevation.
#pragma once

#include <optional>

#include "core/angles.hpp"
#include "core/course.hpp"

namespace qv::topo {

// The reduced vertical observation of one shot.
struct Reduction {
  double horizontal = 0.0;        // distance from setup to the new point, horizontal plane
  std::optional<float> vertical;  // none: the shot has no elevation
};

// Zenith angle with slope distance; a zenith of 0 is a level sight (90).
Reduction reduce_zenith(double zenith_packed, double slope);

// A measured difference of elevation (none when left blank) with the horizontal distance.
Reduction reduce_delta(std::optional<double> delta_elevation, double horizontal);

// The vertical angle of a stadia sight in decimal degrees, elevations positive. With `zenith`
// the angle is a zenith reading: below 180 face left (90 - z), otherwise face right (z - 270);
// a zenith of 0 is a level sight. Without, it is a vertical angle whose sign is the direction.
double stadia_vertical_angle(double angle_packed, bool zenith);

// Stadia with no additive constant: H = |S cos^2(a)|, V = S sin(2a) / 2, where S is the stadia
// distance (rod intercept times the stadia factor).
Reduction reduce_stadia(double angle_packed, bool zenith, double stadia_distance);

// Elevation of the new point: V - rod + HI + ground, stored single; none without a vertical
// difference.
std::optional<float> shot_elevation(std::optional<float> vertical, float rod, float hi,
                                    double ground);

// The point table holds 0 for a point without elevation; these turn it into the flag and back.
inline std::optional<float> table_elevation(float stored) {
  if (stored == 0.0f) return std::nullopt;
  return stored;
}
inline float stored_elevation(std::optional<float> elevation) {
  return elevation.value_or(0.0f);
}

// Stadia elevations below 3276 are kept to a tenth, halves rounded away from zero, so that the
// tenths fit the 16-bit range of the point table's stadia form; those below -3276.8 lie outside
// that range and, like those from 3276 up, keep every decimal.
float stadia_rounded(float elevation);

// The backsight: `code` and `bearing_packed` give the bearing from the setup to the backsight
// point (code 1 above 90 is an azimuth), the last direction becomes its reverse.
struct Backsight {
  int quadrant = 1;      // as typed, for the setup report
  int code = 1;          // last code: the reverse quadrant
  double bearing = 0.0;  // last bearing, packed, as typed
  double azimuth = 0.0;  // last azimuth: from the backsight point to the setup
};
Backsight backsight_from_bearing(int code, double bearing_packed);
// A recalled bearing (the inverse from one point to another) taken as the backsight.
Backsight backsight_from_recall(const core::Course& recalled);

// Where a foresight with angle code 1-4 or 6-9 and `angle_packed` leads from `setup` over the
// horizontal distance: the one course rule, the azimuth taken back from the packed bearing.
core::CourseStep foresight(int code, double angle_packed, double last_azimuth, double setup_n,
                           double setup_e, double horizontal);

}  // namespace qv::topo
