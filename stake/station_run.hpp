// Autostationing runs of the station line and the station curve: the checks on the typed
// interval and offsets, the block of new point numbers a run may overwrite, and the stations
// of the run.
//
// Stations and offsets are in the user's units (feet); a run goes from the first station up to
// the last by a whole interval; autostationing offsets are distances, left and right.
#pragma once

#include <cstdint>

#include "core/job.hpp"
#include "core/stations.hpp"

namespace qv::stake {

// The interval is a 16-bit item.
inline constexpr int kMaxInterval = 32767;

// An interval of 0 never advances the station; one beyond 32767 does not fit the item.
bool interval_refused(double interval);
// A negative autostationing offset would count toward the block of new points but make none.
bool offset_refused(float offset);

// The block of new point numbers a run will use, counted the way the overwrite warning counts
// it: (|last - first| / interval rounded to the nearest whole number, halves away from zero,
// + 1) stations of `per_station` points each. A first station above the last still counts by
// the difference, though such a run makes no point.
struct RunBlock {
  int per_station =
      1;          // the centre line, and a left and a right point when their offsets are not 0
  int first = 0;  // the first new point
  int last = 0;   // the last new point; meaningful only when `fits`
  // False when the block passes MAXPT ("CANNOT USE POINT # >"): checked before any point of
  // the block is looked up, in wide arithmetic, so neither the table nor a 16-bit sum overflows.
  bool fits = false;
};
RunBlock run_block(double first_station, double last_station, int interval, float left, float right,
                   int first_point, int maxpt);

// The stations of a run are first + i x interval, i = 0 .. count - 1, none beyond the last
// station by more than the station tolerance (a stake within it of the last is still made);
// none when the first station is above the last. `interval` above 0.
std::int64_t run_station_count(double first_station, double last_station, double interval);
inline double run_station(double first_station, double interval, std::int64_t i) {
  return first_station + static_cast<double>(i) * interval;
}

}  // namespace qv::stake
