#include "stake/stakeout_table.hpp"

#include <cmath>

#include "core/stations.hpp"

namespace qv::stake {

namespace {

constexpr double kRowCap = 9007199254740992.0;  // 2^53: past any table a screen can list

}  // namespace

StakeoutTable::StakeoutTable(const core::RadialCurve& curve, double pc_station, float interval)
    : radius_(curve.radius),
      length_(curve.elements.arc),
      half_delta_(std::fabs(curve.delta) * 0.5),
      long_chord_(curve.elements.chord),
      reversed_(interval < 0.0f),
      pc_(reversed_ ? -pc_station : pc_station),
      interval_(reversed_ ? -interval : interval) {
  const double q = pc_ / interval_;
  remainder_ = static_cast<float>((q - std::floor(q)) * interval_);
  first_ = pc_ - remainder_ + interval_;
  // A PC a trace short of a full station is on it (0.3 by 0.1 gives 0.30000001): the setup
  // row gives it, the table starts one interval on.
  if (!core::beyond(first_, pc_)) first_ += interval_;

  // A full station within the station tolerance of the EC is the EC: its row alone gives it.
  // The single-precision remainder puts a station on the EC a trace short of it (PC 1807.8,
  // L 42.2: 1849.99999981 against 1850), which would list 1850 twice.
  const double ec = pc_ + length_;
  if (!(interval_ > 0.0f) || !core::short_of(first_, ec)) return;
  const double span = std::ceil((ec - core::kStationTolerance - first_) / interval_);
  if (!(span < kRowCap)) {
    rows_ = static_cast<std::int64_t>(kRowCap);
    return;
  }
  // The quotient may round across a whole number; the stations themselves decide.
  rows_ = static_cast<std::int64_t>(span);
  while (rows_ > 0 && !core::short_of(first_ + static_cast<double>(rows_ - 1) * interval_, ec))
    --rows_;
  while (core::short_of(first_ + static_cast<double>(rows_) * interval_, ec))
    ++rows_;
}

double StakeoutTable::setup_station() const {
  return reversed_ ? -pc_ : pc_;
}

StakeoutRow StakeoutTable::at(double station, double arc) const {
  StakeoutRow r;
  r.station = reversed_ ? -station : station;
  r.arc = arc;
  const double deflection = arc * 90.0 / (core::kPi * radius_);
  r.deflection = core::degrees_to_dms(deflection);
  r.chord = std::fabs(2.0 * radius_ * std::sin(core::to_radians(deflection)));
  const double theta = core::to_radians(arc * 180.0 / (core::kPi * radius_));
  r.tangent_distance = radius_ * std::sin(theta);
  r.tangent_offset = radius_ * (1.0 - std::cos(theta));
  return r;
}

StakeoutRow StakeoutTable::row(std::int64_t i) const {
  const double s = first_ + static_cast<double>(i) * interval_;
  return at(s, s - pc_);
}

StakeoutRow StakeoutTable::ec_row() const {
  StakeoutRow r = at(pc_ + length_, length_);
  r.deflection = core::degrees_to_dms(half_delta_);
  r.chord = long_chord_;
  return r;
}

}  // namespace qv::stake
