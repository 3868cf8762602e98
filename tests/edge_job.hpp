// A job of values at the edges of the file fields: rounding on the last decimal (half away from
// zero, on the decimal form as typed), values that round to zero with a sign, negative zero,
// values that overflow and widen their field, huge and tiny magnitudes, single-precision
// elevations, and descriptions with commas, line breaks, blanks, control codes and full width.
// Its files are kept in tests/data/file_bytes as written before the writers were made fast.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/job.hpp"

namespace qv::test {

inline core::Job edge_job() {
  core::Job job(9999);
  const double coords[] = {
      0.0,
      -0.0,
      1.0,
      -1.0,
      0.000000005,
      0.000000004999,
      -0.000000004,
      -0.000000005,
      0.000000015,
      0.000000025,
      2.675,
      1.0000000050000001,
      0.1,
      0.2 + 0.1,
      123.456789015,
      9999999.99999999,
      9999999.999999995,
      -999999.999999995,
      -9999999.5,
      12345678.9,
      -12345678.987654321,
      1e15,
      -1e15,
      1.5e22,
      1e-300,
      -1e-300,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
      5000.0,
      4000.125,
      100000.0 + 3.12345678,
      200000.0 - 1.87654321,
      1234567.0000000049,
      0.99999999,
      0.999999995,
      -0.999999995,
      7.0e-9,
      1.23456789e-7,
  };
  const float elevations[] = {
      0.0f,
      -0.0f,
      0.1f,
      -0.1f,
      0.0005f,
      -0.0005f,
      0.0004f,
      -0.0004f,
      2.675f,
      9999.999f,
      9999.9995f,
      -999.9995f,
      10000.0f,
      -1000.0f,
      123.4565f,
      1.0e10f,
      -3.0e20f,
      1.0e-20f,
      250.125f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
  };
  const char* descriptions[] = {
      "",
      "0",
      "IPF",
      "A,B",
      "LINE\r\nBREAK",
      "TWO WORDS",
      "\t",
      "TAB\tHERE",
      "123456789012",
      "1234567890123456",
      "CTRL\x01\x7f",
      "0  ",
      ",",
      " LEAD",
      "semi;colon",
      "%$#@!",
      "0,0",
  };
  constexpr int kCoords = sizeof coords / sizeof coords[0];
  constexpr int kElevations = sizeof elevations / sizeof elevations[0];
  constexpr int kDescriptions = sizeof descriptions / sizeof descriptions[0];
  // Every coordinate as a northing and as an easting, against an ordinary partner.
  int p = 1;
  for (int i = 0; i < kCoords; ++i) {
    for (int side = 0; side < 2; ++side) {
      const std::size_t k = static_cast<std::size_t>(p);
      job.northing[k] = side == 0 ? coords[i] : 5000.0 + i;
      job.easting[k] = side == 0 ? 4000.0 - i : coords[i];
      job.elevation[k] = elevations[(p * 7) % kElevations];
      job.description[k] = descriptions[(p * 5) % kDescriptions];
      ++p;
    }
  }
  // Point numbers of every width, up to the last.
  for (const int q : {99, 100, 999, 1000, 9998, 9999}) {
    const std::size_t k = static_cast<std::size_t>(q);
    job.northing[k] = 1000.0 + q / 3.0;
    job.easting[k] = -2000.0 - q / 7.0;
    job.elevation[k] = static_cast<float>(q) / 9.0f;
    job.description[k] = descriptions[q % kDescriptions];
  }
  // A point that is not stored, but has an elevation and a description.
  job.elevation[200] = 5.0f;
  job.description[200] = "NOT STORED";
  // A point whose easting is not a number: left out of the files that need finite coordinates.
  job.northing[201] = 1.0;
  job.easting[201] = std::numeric_limits<double>::quiet_NaN();

  const std::int16_t lines[] = {0, 1, 2, 3, -1, 5, -1, -1, 7, 8, -1, 9999, 1, -1, 60, -1};
  int i = 0;
  for (const std::int16_t e : lines)
    job.lines[static_cast<std::size_t>(i++)] = e;
  job.next_line = i;
  const std::int16_t curves[][3] = {{0, 0, 0}, {1, 2, 3}, {-1, -1, -1}, {5, 7, 8}, {60, 61, 62}};
  int k = 0;
  for (const auto& c : curves) {
    const auto ki = static_cast<std::size_t>(k++);
    job.curve_pc[ki] = c[0];
    job.curve_rp[ki] = c[1];
    job.curve_ec[ki] = c[2];
  }
  job.next_curve = k;
  const float tics[][2] = {{0.0f, 1.0f},
                           {5000.005f, 4000.125f},
                           {-0.004f, 12345.678f},
                           {99999.99f, -0.0f},
                           {1.0e9f, 2.5f}};
  int t = 0;
  for (const auto& tic : tics) {
    job.tic_northing[static_cast<std::size_t>(t)] = tic[0];
    job.tic_easting[static_cast<std::size_t>(t)] = tic[1];
    ++t;
  }
  job.tic_count = t;
  return job;
}

}  // namespace qv::test
