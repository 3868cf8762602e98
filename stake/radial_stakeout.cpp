#include "stake/radial_stakeout.hpp"

#include <algorithm>

namespace qv::stake {

namespace {

// Within the D.MMSS conversion's guard of a full turn an angle packs as 360 less a trace and
// shows as 360.0000.
constexpr double kFullTurnGuard = 360.0 - 0.000001;

}  // namespace

double angle_right(double azimuth_to_point, double back_azimuth) {
  double a = azimuth_to_point - back_azimuth + 180.0;
  if (a < 0.0) {
    a += 360.0;
  } else if (a >= 360.0) {
    a -= 360.0;
  }
  return a >= kFullTurnGuard ? 0.0 : a;
}

bool within_search(double distance, double search) {
  return distance <= search + kSearchTolerance;
}

StakeoutRange radial_stakeout(const core::Job& job, Position setup, double back_azimuth_deg,
                              int first, int thru, double search) {
  StakeoutRange range;
  for (int p = std::max(first, 1), end = std::min(thru, job.maxpt); p <= end; ++p) {
    if (!job.exists(p)) continue;
    const core::Course c = core::inverse(job.northing[p] - setup.n, job.easting[p] - setup.e);
    range.last_inverse = c;
    if (!within_search(c.distance, search)) continue;
    range.shots.push_back({p, c, angle_right(c.azimuth, back_azimuth_deg)});
  }
  return range;
}

}  // namespace qv::stake
