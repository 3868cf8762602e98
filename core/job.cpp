#include "core/job.hpp"

namespace qv::core {

Job::Job(int maxpt_)
    : maxpt(maxpt_),
      northing(maxpt_ + 1),
      easting(maxpt_ + 1),
      elevation(maxpt_ + 1),
      description(maxpt_ + 1),
      tic_northing(kTicSize + 1),
      tic_easting(kTicSize + 1),
      lines(kLineListSize + 1),
      curve_pc(kCurveTableSize + 1),
      curve_rp(kCurveTableSize + 1),
      curve_ec(kCurveTableSize + 1) {}

void Job::clear_point(int p) {
  northing[p] = 0.0;
  easting[p] = 0.0;
  elevation[p] = 0.0f;
  description[p].clear();
}

void Job::clear_tables() {
  for (int p = 0; p <= maxpt; ++p)
    clear_point(p);
  std::fill(tic_northing.begin(), tic_northing.end(), 0.0f);
  std::fill(tic_easting.begin(), tic_easting.end(), 0.0f);
  tic_count = 0;
  std::fill(lines.begin(), lines.end(), 0);
  next_line = 1;
  std::fill(curve_pc.begin(), curve_pc.end(), 0);
  std::fill(curve_rp.begin(), curve_rp.end(), 0);
  std::fill(curve_ec.begin(), curve_ec.end(), 0);
  next_curve = 1;
  occupied = 0;
  current_n = current_e = 0.0;
  last_code = 0;
  last_bearing = last_azimuth = last_distance = 0.0;
  area = 0.0;
  last_curve_direction.clear();
}

const char* code_name(int code) {
  static constexpr const char* kNames[] = {"", "NE", "SE", "SW", "NW", "", "AL", "AR", "DL", "DR"};
  return code >= 0 && code <= 9 ? kNames[code] : "";
}

}  // namespace qv::core
