// What the line list and the curve table hold, as the exports hand it on.
#pragma once

#include <vector>

#include "core/curve.hpp"
#include "core/job.hpp"

namespace qv::convert {

// A point's elevation as the job shows and saves it ("####.###", rounded half away from zero):
// the single-precision item as that decimal, 102.1 for the 102.099998474 it holds, so that an
// export gives the figure the surveyor reads. A value that is no number is given back as held.
double shown_elevation(float elevation);

// The runs of the line list: entries from 1 up to the next free one, -1 between runs; no run
// is empty.
std::vector<std::vector<int>> line_runs(const core::Job& job);

// A record of the curve table whose three points are stored, solved from its radials.
struct StoredCurve {
  int record = 0;
  int pc = 0, rp = 0, ec = 0;  // start, centre (radius point) and end
  core::RadialCurve curve;
};
// The curve table's records up to the next free one, deleted records and those naming a point
// not stored left out; each solved as the table is read, a curve's turn from the one before.
std::vector<StoredCurve> stored_curves(const core::Job& job);

}  // namespace qv::convert
