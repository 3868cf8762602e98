// The curve stakeout table: from a setup on the PC, every full station along the curve by
// deflection angle and chord, or by distance along the tangent and offset from it, and the EC.
//
// Stations, arcs, chords and offsets are in the user's units (feet); deflections are packed
// D.MMSS from the tangent at the PC. The interval is a single item; a negative interval runs
// the table toward lower stations: the PC station and the interval are negated while the table
// is worked, and every station is given back as the station it is, with its sign before zero.
#pragma once

#include <cstdint>

#include "core/curve.hpp"

namespace qv::stake {

struct StakeoutRow {
  double station = 0.0;           // as the table shows it, negative before zero
  double arc = 0.0;               // along the curve from the PC
  double deflection = 0.0;        // packed D.MMSS
  double chord = 0.0;             // from the PC
  double tangent_distance = 0.0;  // along the tangent from the PC
  double tangent_offset = 0.0;    // square off the tangent
};

class StakeoutTable {
 public:
  // `curve` as solved from the PC, radius point and EC (radius above 0); `interval` not 0.
  StakeoutTable(const core::RadialCurve& curve, double pc_station, float interval);

  bool reversed() const { return reversed_; }
  double setup_station() const;  // the PC's station as typed
  // The part of the PC station past the last full station, held in single precision: the
  // first station is PC station - remainder + interval, one interval on when the PC is on one.
  float remainder() const { return remainder_; }
  double first_station() const { return first_; }  // in the table's direction (negated if reversed)

  // Full-station rows while the EC's station lies beyond the row's by more than the station
  // tolerance; then the EC row.
  std::int64_t full_rows() const { return rows_; }
  StakeoutRow row(std::int64_t i) const;
  StakeoutRow ec_row() const;

 private:
  StakeoutRow at(double station, double arc) const;

  double radius_;
  double length_;      // arc L
  double half_delta_;  // |delta| / 2
  double long_chord_;
  bool reversed_;
  double pc_;  // negated when reversed
  float interval_;
  float remainder_;
  double first_;
  std::int64_t rows_ = 0;
};

}  // namespace qv::stake
