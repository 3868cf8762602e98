// A full job for the benchmarks: 9999 points on a grid, lines between pairs of neighbours.
#pragma once

#include "core/job.hpp"

namespace qv::bench {

inline core::Job full_job() {
  core::Job job(9999);
  for (int p = 1; p <= 9999; ++p) {
    job.northing[static_cast<std::size_t>(p)] = 10000.0 + (p / 100) * 5.0;
    job.easting[static_cast<std::size_t>(p)] = 20000.0 + (p % 100) * 5.0;
    job.elevation[static_cast<std::size_t>(p)] = static_cast<float>(100 + p % 37);
  }
  std::size_t at = 1;
  for (int p = 1; p + 1 <= 9999 && at + 3 < job.lines.size(); p += 2) {
    job.lines[at++] = p;
    job.lines[at++] = p + 1;
    job.lines[at++] = 0;
  }
  return job;
}

}  // namespace qv::bench
