// Comparing stations along a line, a curve or a profile.
//
// Stations are in the user's units (feet; 1130 is 11+30). Full stations are counted from a
// remainder held in single precision, so one can land a trace off the station it stands for.
#pragma once

namespace qv::core {

// A station within this of another is that station: a binary sum such as 0.1 + 3 x 10 cannot
// drop the last stake of a run ending at 30.1, and a full station counted a trace short of an
// end on a full station (from 12+34.56 by 100: 1499.9999986 for 15+00) is that end.
inline constexpr double kStationTolerance = 0.0005;

// Whether `station` lies before `end` by more than the tolerance.
constexpr bool short_of(double station, double end) {
  return station < end - kStationTolerance;
}
// Whether `station` lies beyond `end` by more than the tolerance.
constexpr bool beyond(double station, double end) {
  return station > end + kStationTolerance;
}

}  // namespace qv::core
