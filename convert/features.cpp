#include "convert/features.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/numfmt.hpp"

namespace qv::convert {

namespace {

const core::Template kElevation("####.###");

}  // namespace

double shown_elevation(float elevation) {
  if (!std::isfinite(elevation)) return elevation;
  const std::string shown = kElevation.widen(elevation);
  return std::strtod(shown.c_str(), nullptr);
}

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

std::vector<StoredCurve> stored_curves(const core::Job& job) {
  std::vector<StoredCurve> curves;
  bool previous_left = false;
  const int end = std::min<int>(job.next_curve, static_cast<int>(job.curve_pc.size()));
  for (int r = 1; r < end; ++r) {
    const int pc = job.curve_pc[r], rp = job.curve_rp[r], ec = job.curve_ec[r];
    if (pc < 0 || !job.stored(pc) || !job.stored(rp) || !job.stored(ec)) continue;
    const core::RadialCurve c =
        core::curve_from_radials(job.at(pc), job.at(rp), job.at(ec), previous_left);
    previous_left = c.left;
    curves.push_back({r, pc, rp, ec, c});
  }
  return curves;
}

}  // namespace qv::convert
