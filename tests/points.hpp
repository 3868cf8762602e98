// Points placed in a job by a test before it runs.
#pragma once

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

}  // namespace qv::test
