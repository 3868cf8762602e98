#include "bal/profile.hpp"

#include <algorithm>
#include <cmath>

#include "core/stations.hpp"

namespace qv::bal {

namespace {

// Beyond this many stations the count would no longer be an exact double; no typed station
// and interval come near it.
constexpr double kMaxStations = 9007199254740992.0;  // 2^53

// BVC and PVI given, everything else follows; the high or low point only when it lies on the
// curve.
VerticalCurve curve_elements(ProfilePoint bvc, ProfilePoint pvi, double length, double g1,
                             double g2) {
  VerticalCurve c;
  if (check_grade(g1) != ProfileFault::None || check_grade(g2) != ProfileFault::None) {
    c.fault = ProfileFault::Percent;
    return c;
  }
  if (!(length > 0.0)) {
    c.fault = ProfileFault::Length;
    return c;
  }
  c.length = length;
  c.g1 = g1;
  c.g2 = g2;
  c.bvc = bvc;
  c.pvi = pvi;
  c.evc = {bvc.station + length, pvi.elevation + g2 * length * 0.5};
  if (g1 == g2) return c;
  const double x = g1 / (g1 - g2) * length;
  if (x < 0.0 || x > length) return c;
  c.turning = ProfilePoint{bvc.station + x, bvc.elevation + g1 / (g1 - g2) * g1 * length * 0.5};
  return c;
}

}  // namespace

ProfileFault check_grade(double grade) {
  // Written so that a NaN is refused too.
  return std::fabs(grade) < 1.0 ? ProfileFault::None : ProfileFault::Percent;
}

ProfileFault check_stations(double beginning, double ending) {
  return ending < beginning ? ProfileFault::OutOfSequence : ProfileFault::None;
}

ProfileFault check_interval(float interval) {
  return interval > 0.0f ? ProfileFault::None : ProfileFault::Interval;
}

FullStations full_stations(double start, double end, float interval) {
  FullStations s;
  s.interval = interval;
  s.first = start;
  if (check_interval(interval) != ProfileFault::None) return s;

  const double q = start / interval;
  const float r = static_cast<float>((q - std::floor(q)) * interval);
  s.first = start - r + interval;
  // The same on the start's side: a start a trace short of a full station is on it (0.3 by
  // 0.1 gives 0.30000001), and its own line already gives it.
  if (!core::beyond(s.first, start)) s.first += interval;
  // A full station within the station tolerance of the end is the end, which the grade list
  // and the curve report give on their own lines.
  if (!core::short_of(s.first, end)) return s;

  // An estimate from the division, then settled by the same test the listing makes (short of
  // the end), so that rounding in the division cannot add or drop the last station.
  s.count = static_cast<std::int64_t>(
      std::min(std::ceil((end - core::kStationTolerance - s.first) / interval), kMaxStations));
  while (s.count > 0 && !core::short_of(s.at(s.count - 1), end))
    --s.count;
  while (core::short_of(s.at(s.count), end))
    ++s.count;
  return s;
}

double grade_elevation(const GradeLine& line, double station) {
  return line.from.elevation + (station - line.from.station) * line.grade;
}

TangentIntersection tangent_intersection(ProfilePoint first, double g1, ProfilePoint second,
                                         double g2) {
  TangentIntersection t;
  if (check_grade(g1) != ProfileFault::None || check_grade(g2) != ProfileFault::None) {
    t.fault = ProfileFault::Percent;
    return t;
  }
  if (g1 == g2) {
    t.fault = ProfileFault::Parallel;
    return t;
  }
  const auto [s1, e1] = first;
  const auto [s2, e2] = second;
  const double x = (e2 - s2 * g2 + s1 * g1 - e1) / (g1 - g2);
  t.pvi = {x, (x - s1) * g1 + e1};
  return t;
}

VerticalCurve curve_from_pvi(ProfilePoint pvi, double length, double g1, double g2) {
  const ProfilePoint bvc{pvi.station - length * 0.5, pvi.elevation - g1 * length * 0.5};
  return curve_elements(bvc, pvi, length, g1, g2);
}

VerticalCurve curve_from_bvc(ProfilePoint bvc, double length, double g1, double g2) {
  const ProfilePoint pvi{bvc.station + length * 0.5, bvc.elevation + g1 * length * 0.5};
  return curve_elements(bvc, pvi, length, g1, g2);
}

double curve_elevation(const VerticalCurve& curve, double station) {
  const double x = station - curve.bvc.station;
  return curve.bvc.elevation + curve.g1 * x - (curve.g1 - curve.g2) * x * x / curve.length * 0.5;
}

}  // namespace qv::bal
