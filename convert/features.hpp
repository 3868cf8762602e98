// What the line list and the curve table hold, as the exports hand it on.
#pragma once

#include <vector>

#include "core/job.hpp"

namespace qv::convert {

// The runs of the line list: entries from 1 up to the next free one, -1 between runs; no run
// is empty.
std::vector<std::vector<int>> line_runs(const core::Job& job);

}  // namespace qv::convert
