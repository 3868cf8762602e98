#include "core/drawing.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/angles.hpp"

namespace qv::core {

namespace {
constexpr double kTolerance = 0.0001;
}  // namespace

double east_angle(double dn, double de) {
  if (std::fabs(dn) < kTolerance && de > kTolerance) return 0.0;
  if (std::fabs(dn) < kTolerance && de < -kTolerance) return 180.0;
  if ((dn > kTolerance || std::fabs(dn) < kTolerance) && std::fabs(de) < kTolerance) return 90.0;
  if (dn < -kTolerance && std::fabs(de) < kTolerance) return 270.0;
  const double a = std::atan(std::fabs(dn / de)) * 180.0 / kPi;
  if (dn > 0 && de > 0) return a;
  if (dn > 0 && de < 0) return 180.0 - a;
  if (dn < 0 && de < 0) return 180.0 + a;
  return 360.0 - a;
}

ArcAngles arc_angles(const Job& job, const CurveRecord& c) {
  const double dn_pc = job.northing[c.pc] - job.northing[c.rp];
  const double de_pc = job.easting[c.pc] - job.easting[c.rp];
  const double dn_ec = job.northing[c.ec] - job.northing[c.rp];
  const double de_ec = job.easting[c.ec] - job.easting[c.rp];
  ArcAngles arc;
  arc.radius = std::sqrt(dn_pc * dn_pc + de_pc * de_pc);
  double s = east_angle(dn_pc, de_pc);
  double e = east_angle(dn_ec, de_ec);
  const double gap = std::fabs(s - e);
  if ((gap > 180.0 && e > s) || (gap < 180.0 && e < s)) std::swap(s, e);
  arc.start = s;
  arc.end = e;
  return arc;
}

}  // namespace qv::core
