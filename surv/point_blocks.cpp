#include "surv/point_blocks.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "core/lines.hpp"

namespace qv::surv {

std::vector<int> block_points(const core::Job& job, int first, int last) {
  if (first > last) std::swap(first, last);
  std::vector<int> out;
  for (int p = std::max(first, 1); p <= std::min(last, job.maxpt); ++p)
    if (job.stored(p)) out.push_back(p);
  return out;
}

bool BlockMove::lands_on(int n) const {
  return std::binary_search(moved.begin(), moved.end(), n - offset);
}

void copy_block(core::Job& job, const BlockMove& move) {
  struct Point {
    double n, e;
    float z;
    std::string d;
  };
  std::vector<Point> read;
  read.reserve(move.moved.size());
  for (int p : move.moved) {
    const auto i = static_cast<std::size_t>(p);
    read.push_back({job.northing[i], job.easting[i], job.elevation[i], job.description[i]});
  }
  for (std::size_t k = 0; k < read.size(); ++k) {
    const int to = move.moved[k] + move.offset;
    if (!job.valid(to)) continue;  // the dialogue keeps the new block below MAXPT
    const auto i = static_cast<std::size_t>(to);
    job.put(to, {read[k].n, read[k].e});
    job.elevation[i] = read[k].z;
    job.description[i] = std::move(read[k].d);
  }
}

OldNumber old_number_fate(const BlockMove& move, int old_number) {
  if (move.offset == 0) return OldNumber::Untouched;
  return move.lands_on(old_number) ? OldNumber::KeepPoint : OldNumber::Clear;
}

void delete_point(core::Job& job, int p) {
  if (!job.valid(p)) return;
  job.clear_point(p);
  core::remove_point_from_drawing(job, p);
}

}  // namespace qv::surv
