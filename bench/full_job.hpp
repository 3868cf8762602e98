// Jobs for the benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "core/job.hpp"

namespace qv::bench {

// A full job: 9999 points on a grid, lines between pairs of neighbours.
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

// `points` points, each with an elevation and a description, and a full line list (polylines of
// nine points) and curve table (arcs on three consecutive points): what the file writers carry.
inline core::Job described_job(int points) {
  core::Job job(core::kDefaultMaxPt);
  for (int p = 1; p <= points; ++p) {
    job.northing[p] = 100000.0 + p * 3.12345678;
    job.easting[p] = 200000.0 - p * 1.87654321;
    job.elevation[p] = 250.0f + static_cast<float>(p % 1000) * 0.125f;
    job.description[p] = "PT" + std::to_string(p) + "IPF";
  }
  for (int i = 1; i <= core::kLineListSize; ++i)
    job.lines[i] = static_cast<std::int16_t>(i % 10 == 0 ? -1 : i * 7 % points + 1);
  job.next_line = core::kLineListSize + 1;
  for (int k = 1; k < core::kCurveTableSize; ++k) {
    job.curve_pc[k] = static_cast<std::int16_t>(k * 3 % points + 1);
    job.curve_rp[k] = static_cast<std::int16_t>((k * 3 + 1) % points + 1);
    job.curve_ec[k] = static_cast<std::int16_t>((k * 3 + 2) % points + 1);
  }
  job.next_curve = core::kCurveTableSize;
  return job;
}

// `points` points scattered over 5000 x 1250 feet, with elevations, and a full table of 2,000
// contour tics: the printer plot's job.
inline core::Job scattered_job(int points) {
  core::Job job(core::kDefaultMaxPt);
  unsigned seed = 12345;
  auto next = [&seed](double range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % 1000000 / 1000000.0 * range;
  };
  for (int p = 1; p <= points; ++p) {
    job.northing[p] = 10000.0 + next(5000.0);
    job.easting[p] = 20000.0 + next(1250.0);
    job.elevation[p] = 100.0f + static_cast<float>(next(50.0));
  }
  for (int t = 0; t < core::kTicSize; ++t) {
    job.tic_northing[t] = static_cast<float>(10000.0 + next(5000.0));
    job.tic_easting[t] = static_cast<float>(20000.0 + next(1250.0));
  }
  job.tic_count = core::kTicSize;
  return job;
}

}  // namespace qv::bench
