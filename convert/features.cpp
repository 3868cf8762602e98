#include "convert/features.hpp"

#include <algorithm>

namespace qv::convert {

std::vector<std::vector<int>> line_runs(const core::Job& job) {
  std::vector<std::vector<int>> runs(1);
  const int end = std::min<int>(job.next_line, static_cast<int>(job.lines.size()));
  for (int i = 1; i < end; ++i) {
    if (job.lines[i] < 0) {
      if (!runs.back().empty()) runs.emplace_back();
    } else {
      runs.back().push_back(job.lines[i]);
    }
  }
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

}  // namespace qv::convert
