// Points placed in a job by a test before it runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/job.hpp"

namespace qv::test {

inline void place(core::Job& job, int p, double n, double e, float elev = 0.0f,
                  std::string_view desc = "") {
  job.northing[p] = n;
  job.easting[p] = e;
  job.elevation[p] = elev;
  job.description[p] = std::string(desc);
}

// Point p at (1000 + p, 2000 + p), elevation p, description "P<p>": after a copy or a
// renumbering the values tell which point a number holds.
inline void place_traceable(core::Job& job, int p) {
  place(job, p, 1000.0 + p, 2000.0 + p, static_cast<float>(p), "P" + std::to_string(p));
}

// Point p of the job stands at (n, e), to `tolerance` feet in each.
inline void expect_at(const core::Job& job, int p, double n, double e, double tolerance = 1e-6) {
  EXPECT_NEAR(job.northing[p], n, tolerance) << "point " << p;
  EXPECT_NEAR(job.easting[p], e, tolerance) << "point " << p;
}

}  // namespace qv::test
