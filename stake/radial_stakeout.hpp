// Radial stakeout notes from one instrument setup: the angle right to turn from the backsight
// and the distance to each existing point of a number range within a search distance.
//
// Azimuths are decimal degrees clockwise from north in [0, 360]; the angle right is decimal
// degrees clockwise from the backsight in [0, 360); distances are in the user's units (feet);
// positions are (N, E).
#pragma once

#include <optional>
#include <vector>

#include "core/curve.hpp"
#include "core/job.hpp"

namespace qv::stake {

using core::Position;

// A point this far beyond the search distance still counts as at it: half the last digit of the
// distance as printed, so a point set at exactly the distance is not lost to rounding.
inline constexpr double kSearchTolerance = 0.0005;

// The angle right from the backsight to a point: its azimuth - back azimuth + 180, brought into
// [0, 360) by one turn. An angle that would print as 360.0000 (within the D.MMSS guard of a full
// turn, as the cancelling sum leaves for a point on the backsight line) is 0.
double angle_right(double azimuth_to_point, double back_azimuth);

bool within_search(double distance, double search);

struct StakeoutShot {
  int point = 0;
  core::Course course;  // setup to the point: quadrant, packed bearing, azimuth, distance
  double angle_right = 0.0;
};
struct StakeoutRange {
  std::vector<StakeoutShot> shots;  // in point order
  // The inverse to the last existing point of the range, listed or not: it leaves the shared
  // last values behind as the stakeout ends.
  std::optional<core::Course> last_inverse;
};
// Points first..thru (none when thru is below first; numbers outside 1..maxpt hold none) that
// exist and lie within the search distance of the setup.
StakeoutRange radial_stakeout(const core::Job& job, Position setup, double back_azimuth, int first,
                              int thru, double search);

}  // namespace qv::stake
