#include "job_sanity.hpp"

#include <cmath>

namespace qv::test {

namespace {

bool finite(double v) {
  return std::isfinite(v);
}

}  // namespace

std::string broken_invariant(const core::Job& job) {
  const auto mp = static_cast<std::size_t>(job.maxpt);
  if (job.northing.size() != mp + 1 || job.easting.size() != mp + 1 ||
      job.elevation.size() != mp + 1 || job.description.size() != mp + 1)
    return "the point table changed its size";
  if (job.northing[0] != 0.0 || job.easting[0] != 0.0 || job.elevation[0] != 0.0f ||
      !job.description[0].empty())
    return "point 0 is stored";
  for (std::size_t p = 1; p <= mp; ++p) {
    if (!finite(job.northing[p]) || !finite(job.easting[p]) || !std::isfinite(job.elevation[p]))
      return "point " + std::to_string(p) + " holds a value that is not a number";
    if (job.description[p].size() > 12)
      return "point " + std::to_string(p) + " has a description over 12 characters";
  }
  if (job.lines.size() != static_cast<std::size_t>(core::kLineListSize) + 1)
    return "the line list changed its size";
  if (job.next_line < 1 || job.next_line > core::kLineListSize + 1)
    return "the next free line entry " + std::to_string(job.next_line) + " is out of bounds";
  if (job.lines[0] != 0) return "line entry 0 was written";
  for (int i = 1; i < job.next_line; ++i) {
    const int e = job.lines[static_cast<std::size_t>(i)];
    if (e < -1 || e > job.maxpt)
      return "line entry " + std::to_string(i) + " holds " + std::to_string(e);
  }
  if (job.curve_pc.size() != static_cast<std::size_t>(core::kCurveTableSize) + 1 ||
      job.curve_rp.size() != job.curve_pc.size() || job.curve_ec.size() != job.curve_pc.size())
    return "the curve table changed its size";
  if (job.next_curve < 1 || job.next_curve > core::kCurveTableSize)
    return "the next free curve record " + std::to_string(job.next_curve) + " is out of bounds";
  for (int r = 1; r < job.next_curve; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const int pc = job.curve_pc[i], rp = job.curve_rp[i], ec = job.curve_ec[i];
    const bool deleted = pc == -1 && rp == -1 && ec == -1;
    if (!deleted && !(job.valid(pc) && job.valid(rp) && job.valid(ec)))
      return "curve record " + std::to_string(r) + " holds " + std::to_string(pc) + ", " +
             std::to_string(rp) + ", " + std::to_string(ec);
  }
  if (job.tic_count < 0 || job.tic_count > core::kTicSize)
    return "the tic count " + std::to_string(job.tic_count) + " is out of bounds";
  for (std::size_t t = 0; t < job.tic_northing.size() && t < job.tic_easting.size(); ++t)
    if (!std::isfinite(job.tic_northing[t]) || !std::isfinite(job.tic_easting[t]))
      return "tic " + std::to_string(t) + " is not a number";
  if (job.occupied < 0 || job.occupied > job.maxpt)
    return "the occupied point " + std::to_string(job.occupied) + " is out of bounds";
  if (!finite(job.current_n) || !finite(job.current_e) || !finite(job.last_bearing) ||
      !finite(job.last_azimuth) || !finite(job.last_distance) || !finite(job.area))
    return "a current value is not a number";
  for (const double v : job.plot)
    if (!finite(v)) return "a plot setting is not a number";
  if (!std::isfinite(job.plot_size)) return "the plot size is not a number";
  return "";
}

}  // namespace qv::test
