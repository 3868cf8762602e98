#include "stake/station_run.hpp"

#include <algorithm>
#include <cmath>

namespace qv::stake {

namespace {

// More stations than a double counts exactly; far beyond any block that fits a point table.
constexpr double kCountCap = 9007199254740992.0;  // 2^53

}  // namespace

bool interval_refused(double interval) {
  return !(interval != 0.0 && std::fabs(interval) <= kMaxInterval);
}

bool offset_refused(float offset) {
  return !(offset >= 0.0f);
}

RunBlock run_block(double first_station, double last_station, int interval, float left, float right,
                   int first_point, int maxpt) {
  RunBlock block;
  block.per_station = 1 + (left != 0.0f ? 1 : 0) + (right != 0.0f ? 1 : 0);
  block.first = first_point;
  if (interval < 1 || first_point < 1 || first_point > maxpt) return block;
  const double steps = std::round(std::fabs(last_station - first_station) / interval);
  if (!std::isfinite(steps)) return block;
  const double last_point = first_point + (steps + 1.0) * block.per_station - 1.0;
  if (last_point > maxpt) return block;
  block.last = static_cast<int>(last_point);
  block.fits = true;
  return block;
}

std::int64_t run_station_count(double first_station, double last_station, double interval) {
  const double limit = last_station + core::kStationTolerance;
  if (!(interval > 0.0) || !(first_station <= limit) || !std::isfinite(limit)) return 0;
  const double span = std::floor((limit - first_station) / interval);
  if (!(span < kCountCap)) return static_cast<std::int64_t>(kCountCap);
  // The quotient may round across a whole number; the stations themselves decide.
  auto n = static_cast<std::int64_t>(span) + 1;
  while (n > 0 && core::beyond(run_station(first_station, interval, n - 1), last_station))
    --n;
  while (!core::beyond(run_station(first_station, interval, n), last_station))
    ++n;
  return n;
}

}  // namespace qv::stake
