// Every division a user can bring about (points on one another, zero distances and radii,
// parallel lines, zero grades and intervals) ends in a fault the dialogue reports, never in a
// NaN or an infinity that would be shown, printed or stored.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "bal/profile.hpp"
#include "bal/streets.hpp"
#include "core/angles.hpp"
#include "core/coordfile_format.hpp"
#include "core/curve.hpp"
#include "session.hpp"
#include "stake/station_curve.hpp"
#include "stake/station_line.hpp"
#include "surv/exchange_format.hpp"
#include "surv/intersect_math.hpp"
#include "surv/tangent_math.hpp"
#include "topo/circle.hpp"
#include "topo/curve_solution.hpp"
#include "topo/offsets.hpp"
#include "topo/parcel.hpp"
#include "topo/reduction.hpp"
#include "topo/tic_file.hpp"
#include "topo/triangle.hpp"

namespace qv {
namespace {

using core::Position;

// What a computation gave: whether it reported a fault, and the numbers it gave otherwise.
struct Outcome {
  bool fault = false;
  std::vector<double> values{};
};

// A result reported without a fault. Every number listed here is checked for finiteness by the
// test, so a case should list each number its computation gives back.
Outcome values(std::initializer_list<double> v) {
  return {false, v};
}
// Carries no numbers, since the test accepts a reported fault and never looks at the values beside
// it.
Outcome fault() {
  return {true, {}};
}
std::vector<double> of(Position p) {
  return {p.n, p.e};
}
// Takes the outcome by value and returns the extended copy. The fault flag passes through
// unchanged, so calls can be nested to gather several positions into one outcome, as the curve and
// curb cases do.
Outcome with(Outcome o, const std::vector<double>& more) {
  o.values.insert(o.values.end(), more.begin(), more.end());
  return o;
}
Outcome course(const core::Course& c) {
  return values({c.bearing, c.azimuth, c.distance});
}

// The computation is held as a function and not as a result, so it runs inside the test, where a
// failure can be reported under the case's name, and not while the table is being initialised.
struct Case {
  const char* name;
  std::function<Outcome()> run;
};

// Shared by the cases below: kA and kB are 100 apart along one coordinate, kA and kC 100 apart
// along the other. kA, kB and a literal {1200.0, 1000.0} therefore lie in one line.
const Position kA{1000.0, 1000.0};
const Position kB{1100.0, 1000.0};
const Position kC{1000.0, 1100.0};

// Each case follows one pattern: if the computation signals a fault in its own way (a fault enum,
// an empty result, a flag or a zero count), return fault(); otherwise return its numbers. Where
// there is no such signal to read, as with the inverse or the curve elements, the numbers
// themselves have to be finite.
const Case kCases[] = {
    // COGO
    {"inverse of a point to itself", [] { return course(core::inverse(0.0, 0.0)); }},
    {"bearing-bearing, parallel",
     [] {
       const auto cut = surv::intersect_bearings(kA, kC, 0.0, 0.0);
       return cut.fault != surv::BearingCut::Fault::None
                  ? fault()
                  : with(values({cut.ax, cut.xb}), of(cut.x));
     }},
    {"bearing-bearing, opposite",
     [] {
       // Lines at 0 and 180 degrees are as parallel as lines at 0 and 0, but the sine of 180
       // degrees in radians comes out near 1.2e-16 in double arithmetic, not 0. A comparison with
       // exact zero would catch the case above and miss this one.
       const auto cut = surv::intersect_bearings(kA, kC, 0.0, 180.0);
       return cut.fault != surv::BearingCut::Fault::None
                  ? fault()
                  : with(values({cut.ax, cut.xb}), of(cut.x));
     }},
    {"bearing-bearing, from one point",
     [] {
       // Unlike the two parallel cases, these lines do meet, at the starting point itself with
       // both distances 0. Either a fault or finite numbers will pass.
       const auto cut = surv::intersect_bearings(kA, kA, 0.0, 90.0);
       return cut.fault != surv::BearingCut::Fault::None
                  ? fault()
                  : with(values({cut.ax, cut.xb}), of(cut.x));
     }},
    {"bearing-distance, radius 0",
     [] {
       const auto cut = surv::intersect_bearing_distance(kA, kB, 0.0, 0.0);
       return cut ? values({cut->dist1, cut->dist2}) : fault();
     }},
    {"bearing-distance, from the centre",
     [] {
       // The line starts at the centre of the circle, so the distance between the two given points
       // is 0 while the radius of 10 is still reached along the bearing.
       const auto cut = surv::intersect_bearing_distance(kA, kA, 45.0, 10.0);
       return cut ? values({cut->dist1, cut->dist2}) : fault();
     }},
    {"distance-distance, one centre",
     [] {
       // Two equal circles on one centre share all their points, and the direction from one centre
       // to the other is undefined. The law of cosines would also divide by the distance of 0
       // between them.
       const auto cut = surv::intersect_distances(kA, kA, 10.0, 10.0);
       return cut ? values({cut->az_ab, cut->angle_a}) : fault();
     }},
    {"distance-distance, zero distances",
     [] {
       // Here the centres are 100 apart and the circles have shrunk to points, so they cannot
       // meet. In the law of cosines it is now the radius that puts a zero in the divisor.
       const auto cut = surv::intersect_distances(kA, kB, 0.0, 0.0);
       return cut ? values({cut->az_ab, cut->angle_a}) : fault();
     }},
    {"tangent to a curve of radius 0",
     [] {
       const auto t = surv::tangent_from_point(kA, kB, 0.0, true);
       return t ? with(values({t->azimuth, t->tangent, t->angle}), of(t->point)) : fault();
     }},
    {"tangent from the radius point",
     [] {
       // From the centre of a circle no tangent can be drawn, and the ratio of radius to distance
       // is 10 / 0.
       const auto t = surv::tangent_from_point(kA, kA, 10.0, false);
       return t ? with(values({t->azimuth, t->tangent, t->angle}), of(t->point)) : fault();
     }},
    {"curve elements, radius 0",
     [] {
       const auto e = core::curve_elements(30.0, 0.0);
       return values({e.chord, e.arc, e.tangent, e.segment});
     }},
    {"curve elements, delta 0",
     [] {
       const auto e = core::curve_elements(0.0, 100.0);
       return values({e.chord, e.arc, e.tangent, e.segment});
     }},
    {"curve elements, delta 180",
     [] {
       // The tangent length is the radius times tan(delta / 2), and tan has no finite value at 90
       // degrees. In floating point the angle is rounded and the result may be huge but finite;
       // the test asks for finiteness, not for size.
       const auto e = core::curve_elements(180.0, 100.0);
       return values({e.chord, e.arc, e.tangent, e.segment});
     }},
    {"curve from a tangent, radius 0",
     [] {
       const auto c = core::curve_from_tangent(kA, 0.0, 30.0, 0.0);
       return with(values({c.ahead_azimuth, c.delta, c.area_change, c.elements.tangent}), of(c.ec));
     }},
    {"curve from radials, all on one point",
     [] {
       // With all three points equal the radius is 0 and neither radial has a direction. The
       // unequal flag serves as the fault signal here.
       const auto c = core::curve_from_radials(kA, kA, kA, false);
       return c.unequal ? fault()
                        : values({c.radius, c.delta, c.ahead_azimuth, c.area_change,
                                  c.elements.chord, c.elements.tangent});
     }},
    {"curve at a P.I., tangents in line",
     [] {
       // Directions of 0 and 180 out of the P.I. form one straight line, so nothing deflects. The
       // next case is the other extreme: both directions are 0 and the tangents fold onto one
       // another.
       const auto c = core::curve_from_pi(kA, 0.0, 180.0, 100.0);
       return with(with(values({c.delta, c.elements.tangent, c.elements.arc}), of(c.bc)), of(c.rp));
     }},
    {"curve at a P.I., tangents on one another",
     [] {
       const auto c = core::curve_from_pi(kA, 0.0, 0.0, 100.0);
       return with(with(values({c.delta, c.elements.tangent, c.elements.arc}), of(c.bc)), of(c.rp));
     }},
    {"curve at a P.I., radius 0",
     [] {
       const auto c = core::curve_from_pi(kA, 0.0, 90.0, 0.0);
       return with(with(values({c.delta, c.elements.tangent, c.elements.arc}), of(c.bc)), of(c.rp));
     }},
    // Road
    {"vertical curve of length 0",
     [] {
       // The grade changes by 0.04 over a length of 0, so the rate of change is 0.04 / 0. The
       // elevation at the P.V.I. station is asked for as well, because evaluating the curve is a
       // second place where the length can divide.
       const auto v = bal::curve_from_pvi({100.0, 50.0}, 0.0, 0.02, -0.02);
       return v.fault != bal::ProfileFault::None
                  ? fault()
                  : values({v.bvc.elevation, v.evc.elevation, bal::curve_elevation(v, 100.0)});
     }},
    {"vertical curve of equal grades",
     [] {
       // With no change of grade the curve is a straight line. A high or low point would be found
       // by dividing by the difference of the grades, here 0.02 - 0.02 = 0.
       const auto v = bal::curve_from_bvc({100.0, 50.0}, 200.0, 0.02, 0.02);
       return v.fault != bal::ProfileFault::None
                  ? fault()
                  : values({v.evc.elevation, bal::curve_elevation(v, 150.0)});
     }},
    {"tangent intersection of grades 0 and 0",
     [] {
       // Both tangents are level at elevation 10, so they coincide and every station would satisfy
       // them. Solving for the station gives 0 / 0.
       const auto t = bal::tangent_intersection({0.0, 10.0}, 0.0, {100.0, 10.0}, 0.0);
       return t.fault != bal::ProfileFault::None ? fault()
                                                 : values({t.pvi.station, t.pvi.elevation});
     }},
    {"full stations, interval 0",
     [] {
       // A count of 0 is how this computation declines. The first station and the next one are
       // read only when there are stations to read.
       const auto f = bal::full_stations(0.0, 100.0, 0.0f);
       return f.count == 0 ? fault() : values({f.first, f.at(1)});
     }},
    {"curb return, radius 0",
     [] {
       const auto r = bal::curb_return(kA, 0.0, 90.0, 20.0f, 20.0f, 0.0);
       return r.fault != bal::StreetFault::None ? fault()
                                                : with(with(values({r.theta}), of(r.pc)), of(r.k));
     }},
    {"curb return, parallel streets",
     [] {
       const auto r = bal::curb_return(kA, 0.0, 180.0, 20.0f, 20.0f, 25.0);
       return r.fault != bal::StreetFault::None ? fault()
                                                : with(with(values({r.theta}), of(r.pc)), of(r.k));
     }},
    {"tee on one point",
     [] {
       const auto l = bal::intersection(kA, kA, kB, 20.0f, 20.0f, 25.0, false);
       Outcome o = l.fault != bal::StreetFault::None ? fault() : values({});
       // The points are appended even after a fault. The flag survives the appending, so the test
       // then skips them. The cul-de-sac and knuckle cases work the same way.
       for (const Position& p : l.points)
         o = with(o, of(p));
       return o;
     }},
    {"cul-de-sac of width 0",
     [] {
       const auto l = bal::cul_de_sac(kA, kB, 0.0f, 25.0, 50.0, bal::Bulb::Centred);
       Outcome o = l.fault != bal::StreetFault::None ? fault() : values({});
       for (const Position& p : l.points)
         o = with(o, of(p));
       return o;
     }},
    {"knuckle of opposite streets",
     [] {
       const auto l = bal::knuckle(kA, kB, {900.0, 1000.0}, 20.0f, 25.0, 50.0);
       Outcome o = l.fault != bal::StreetFault::None ? fault() : values({});
       for (const Position& p : l.points)
         o = with(o, of(p));
       return o;
     }},
    {"right of way, straight on",
     [] {
       const auto r = bal::right_of_way(kA, kB, {1200.0, 1000.0}, 30.0f, 30.0f);
       if (r.fault != bal::StreetFault::None) return fault();
       Outcome o = values({r.left_azimuth, r.right_azimuth, r.half_angle});
       // Either side may be absent even without a fault, so each is looked at before it is
       // dereferenced.
       if (r.left) o = with(o, of(*r.left));
       if (r.right) o = with(o, of(*r.right));
       return o;
     }},
    {"right of way, back on itself",
     [] {
       const auto r = bal::right_of_way(kA, kB, kA, 30.0f, 30.0f);
       if (r.fault != bal::StreetFault::None) return fault();
       Outcome o = values({r.left_azimuth, r.right_azimuth, r.half_angle});
       if (r.left) o = with(o, of(*r.left));
       if (r.right) o = with(o, of(*r.right));
       return o;
     }},
    // Staking
    {"stake curve with its radius point on the PC",
     [] {
       const auto c = stake::solve_stake_curve(kA, kA, kB, false);
       // The later steps take the solved curve as input, so they run only when the solution
       // reported no fault. Stationing it and taking a point 1.0 along then test whether an
       // accepted curve can be used without producing a NaN.
       if (c.fault != stake::CurveFault::None) return fault();
       const auto s = stake::station_curve(c.curve, kA, 0.0);
       return with(values({s.radius, s.length}), of(stake::curve_point(s, 1.0)));
     }},
    {"stake curve through one point",
     [] {
       const auto c = stake::solve_stake_curve(kA, kB, kA, false);
       if (c.fault != stake::CurveFault::None) return fault();
       const auto s = stake::station_curve(c.curve, kB, 0.0);
       return with(values({s.radius, s.length, c.curve.delta}), of(stake::curve_point(s, 1.0)));
     }},
    // Topo and Utility
    {"three-point circle, in line",
     [] {
       // A circle through three points in line would need its centre infinitely far away, which
       // shows up as a zero determinant in the equations for the centre.
       const auto c = topo::three_point_circle(kA, kB, {1200.0, 1000.0});
       return c.fault != topo::CircleFault::none ? fault() : with(values({c.radius}), of(c.centre));
     }},
    {"three-point circle, two on one point",
     [] {
       const auto c = topo::three_point_circle(kA, kA, kB);
       return c.fault != topo::CircleFault::none ? fault() : with(values({c.radius}), of(c.centre));
     }},
    {"triangle of sides 0, 0, 0",
     [] {
       // The six inputs are the angles A, B, C followed by the sides a, b, c, with 0 in the places
       // the case does not give. Here nothing is given at all.
       const auto t = topo::solve_triangle({0, 0, 0, 0.0, 0.0, 0.0});
       return t.fault != topo::TriangleFault::none
                  ? fault()
                  : values({t.t.A, t.t.B, t.t.C, t.t.a, t.t.b, t.t.c});
     }},
    {"triangle of two sides 0 and the angle between",
     [] {
       const auto t = topo::solve_triangle({0, 0, 30.0, 0.0, 0.0, 0.0});
       return t.fault != topo::TriangleFault::none
                  ? fault()
                  : values({t.t.A, t.t.B, t.t.C, t.t.a, t.t.b, t.t.c});
     }},
    {"triangle of two angles and a side 0",
     [] {
       const auto t = topo::solve_triangle({30.0, 60.0, 0, 0.0, 0.0, 0.0});
       return t.fault != topo::TriangleFault::none
                  ? fault()
                  : values({t.t.A, t.t.B, t.t.C, t.t.a, t.t.b, t.t.c});
     }},
    {"triangle of a right angle and a side 0",
     [] {
       const auto t = topo::solve_triangle({90.0, 0, 0, 10.0, 0.0, 0.0});
       return t.fault != topo::TriangleFault::none
                  ? fault()
                  : values({t.t.A, t.t.B, t.t.C, t.t.a, t.t.b, t.t.c});
     }},
    {"curve solution, radius 0 and an arc",
     [] {
       // The inputs stand in the same order as the values read back: delta, radius, arc, tangent,
       // chord, external. In this case only the arc, 10, is not zero.
       const auto s = topo::solve_curve({0.0, 0.0, 10.0, 0.0, 0.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"curve solution, delta 0 and a tangent",
     [] {
       const auto s = topo::solve_curve({0.0, 0.0, 0.0, 10.0, 0.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"curve solution, radius and an external of 0",
     [] {
       const auto s = topo::solve_curve({0.0, 100.0, 0.0, 0.0, 0.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"curve solution, delta 0 and a radius",
     [] {
       const auto s = topo::solve_curve({0.0, 100.0, 0.0, 0.0, 0.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"curve solution, delta 360 and a chord",
     [] {
       // At delta 360 the ends of the arc coincide, so the chord should be 0 although 10 is given.
       // Radius = chord / (2 sin 180) has a divisor that is only nearly 0 in floating point.
       const auto s = topo::solve_curve({360.0, 0.0, 0.0, 0.0, 10.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"curve solution, delta 0 and a chord",
     [] {
       const auto s = topo::solve_curve({0.0, 0.0, 0.0, 0.0, 10.0, 0.0});
       const auto& p = s.parts;
       return s.fault != topo::CurveSolutionFault::none
                  ? fault()
                  : values({p.delta, p.radius, p.arc, p.tangent, p.chord, p.external});
     }},
    {"offsets from a base line of no length",
     [] {
       const auto s = topo::station_offset(kA, 0.0, kA);
       return values({s.station, s.offset, s.inverse.azimuth});
     }},
    {"offset intersection, legs in line",
     [] {
       const auto c = topo::offset_intersection(10.0f, 10.0f, kA, kB, {1200.0, 1000.0});
       return c.fault != topo::OffsetFault::none ? fault() : with(values({c.theta}), of(c.at));
     }},
    {"offset intersection, a leg of no length",
     [] {
       const auto c = topo::offset_intersection(10.0f, 10.0f, kA, kA, kB);
       return c.fault != topo::OffsetFault::none ? fault() : with(values({c.theta}), of(c.at));
     }},
    {"area by rotation, pivot on the bearing end",
     [] {
       const auto r = topo::rotate_parcel(kA, kA, 1, 45.0, 1000.0);
       return r.fault != topo::ParcelFault::none ? fault()
                                                 : with(values({r.distance}), of(r.new_point));
     }},
    {"area by rotation, along the line to the pivot",
     [] {
       // Turning along the line to the pivot encloses no area at any distance, so the 1000 asked
       // for cannot be reached.
       const auto r = topo::rotate_parcel(kB, kA, 1, 0.0, 1000.0);
       return r.fault != topo::ParcelFault::none ? fault()
                                                 : with(values({r.distance}), of(r.new_point));
     }},
    {"area by sliding, side lines along the base",
     [] {
       const auto s = topo::slide_parcel(kA, kB, 1, 0.0, 1, 0.0, 1000.0);
       return s.fault != topo::ParcelFault::none
                  ? fault()
                  : with(values({s.depth, s.new_length}), of(s.first_new));
     }},
    {"area by sliding, a base of no length",
     [] {
       const auto s = topo::slide_parcel(kA, kA, 1, 90.0, 1, 90.0, 1000.0);
       return s.fault != topo::ParcelFault::none
                  ? fault()
                  : with(values({s.depth, s.new_length}), of(s.first_new));
     }},
    {"area by sliding, converging side lines",
     [] {
       // Side lines closing in at 45 degrees from both ends of a base of 100 meet at a depth of 50
       // and enclose 100 * 50 / 2 = 2500. The area of 1.0e9 is beyond that, and solving the
       // quadratic for the depth would take the root of a negative number.
       const auto s = topo::slide_parcel(kA, kB, 2, 45.0, 1, 45.0, 1.0e9);
       return s.fault != topo::ParcelFault::none
                  ? fault()
                  : with(values({s.depth, s.new_length}), of(s.first_new));
     }},
    {"stadia shot at a vertical angle of 90",
     [] {
       const auto r = topo::reduce_stadia(90.0, false, 100.0);
       // The vertical part is optional. When it is absent, 0 stands in for it and the horizontal
       // distance alone is really tested. The two cases below do the same.
       return values({r.horizontal, r.vertical.value_or(0.0f)});
     }},
    {"zenith shot at zenith 0",
     [] {
       const auto r = topo::reduce_zenith(0.0, 100.0);
       return values({r.horizontal, r.vertical.value_or(0.0f)});
     }},
    {"delta elevation over no distance",
     [] {
       const auto r = topo::reduce_delta(5.0, 0.0);
       return values({r.horizontal, r.vertical.value_or(0.0f)});
     }},
};

TEST(DegenerateNumbers, AFaultOrFiniteNumbers) {
  for (const Case& c : kCases) {
    // A fault ends the case, so the test does not prescribe which cases must fault. The check
    // below is an EXPECT, so one bad number does not hide the remaining values or cases.
    const Outcome o = c.run();
    if (o.fault) continue;
    for (std::size_t i = 0; i < o.values.size(); ++i)
      EXPECT_TRUE(std::isfinite(o.values[i])) << c.name << ": value " << i << " is " << o.values[i];
  }
}

// Values wider than the templates of the files: every writer widens the field, so each value
// reads back as it was stored (to the template's last decimal).
struct WideValue {
  double n, e;
  float z;
};
const WideValue kWide[] = {
    {12345678.12345678, -98765432.5, 12345.678f},  // eight integer digits; five in ####.###
    {-9999999.99999999, 9999999.99999999, -9999.999f},
    {1.0e12, -1.0e12, 99999.5f},
    {5.0e-9, 0.000000004, -0.0004f},  // below the last decimal
    {0.0, 1234567.0, 0.0f},
};

TEST(WideNumbers, CoordinateFileAndExportReadBackAsStored) {
  // Points are numbered from 1, and after the loop p is one past the last point stored. The lambda
  // below captures p by reference and is called later, so it compares points 1 to 5.
  core::Job job(20);
  int p = 1;
  for (const WideValue& v : kWide) {
    job.northing[p] = v.n;
    job.easting[p] = v.e;
    job.elevation[p] = v.z;
    ++p;
  }
  const auto same = [&](const core::Job& back, const char* how) {
    for (int q = 1; q < p; ++q) {
      // The tolerance is half of the eighth decimal up to 1e7 and then grows with the value,
      // because a double runs out of decimals. At 1.0e12 it is 0.5e-8 * 1e5 = 0.0005, while
      // neighbouring doubles there are about 0.00012 apart.
      EXPECT_NEAR(back.northing[q], job.northing[q],
                  0.5e-8 * std::max(1.0, std::fabs(job.northing[q]) / 1e7))
          << how << " " << q;
      EXPECT_NEAR(back.easting[q], job.easting[q],
                  0.5e-8 * std::max(1.0, std::fabs(job.easting[q]) / 1e7))
          << how << " " << q;
      // Half of the third decimal, plus a millionth of the value for float precision. For 99999.5
      // that allows about 0.1005; for -0.0004 it allows 0.0005, so reading back as 0 passes.
      EXPECT_NEAR(back.elevation[q], job.elevation[q], 0.0005 + std::fabs(job.elevation[q]) * 1e-6)
          << how << " " << q;
    }
  };
  core::Job loaded(20);
  core::store_records(
      core::parse_coordinate_file(core::coordinate_file_text(job), 20, core::ReadMode::Load),
      loaded, core::ReadMode::Load);
  same(loaded, "coordinate file");
  // The export goes into a fresh job, so nothing left from the coordinate file can make the
  // comparison pass. If the import stops early, the exported text is printed with the failure.
  core::Job imported(20);
  const auto result = surv::import_text(surv::export_text(job), imported);
  EXPECT_EQ(result.stop, surv::ImportResult::Stop::None) << surv::export_text(job);
  same(imported, "export");
}

TEST(WideNumbers, ContourFileReadsBackAsWritten) {
  const std::vector<topo::TicPosition> tics = {
      {12345678.0f, -1234567.0f}, {1.0e10f, -1.0e10f}, {-0.004f, 0.006f}};
  const auto back = topo::read_tic_file(topo::tic_file_text(tics), 10);
  // The sizes must agree before the loop indexes back by the positions in tics, so this check ends
  // the test on failure.
  ASSERT_EQ(back.tics.size(), tics.size());
  EXPECT_FALSE(back.damaged);
  for (std::size_t i = 0; i < tics.size(); ++i) {
    // Half of the second decimal plus a relative part: -0.004 may read back as 0.00 and 0.006 as
    // 0.01. At 1.0e10 the allowance is about 1000, just less than the 1024 between neighbouring
    // floats there.
    EXPECT_NEAR(back.tics[i].n, tics[i].n, 0.005 + std::fabs(tics[i].n) * 1e-7) << i;
    EXPECT_NEAR(back.tics[i].e, tics[i].e, 0.005 + std::fabs(tics[i].e) * 1e-7) << i;
  }
}

// Every function of every menu, answered with degenerate values: the same point for every
// point, zeros and ones for distances, radii, grades and intervals, on a job whose points 1, 2
// and 3 lie on one another and 1, 4, 6 in one line. Whatever the function says, the job keeps
// only finite numbers and no screen shows one that is not.
TEST(DegenerateNumbers, EveryFunctionAnsweredWithDegenerateValues) {
  // The menu letter and the function key numbers to press in it. The total, 10 + 8 + 8 + 4 + 6 + 9
  // + 5 = 50, is checked at the end, so a change here must be carried into that check.
  const std::pair<char, std::vector<int>> menus[] = {{'C', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                                     {'B', {1, 4, 5, 6, 7, 8, 9, 10}},
                                                     {'R', {1, 2, 3, 6, 7, 8, 9, 10}},
                                                     {'K', {1, 2, 4, 5}},
                                                     {'T', {1, 2, 3, 4, 5, 6}},
                                                     {'U', {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                                     {'E', {1, 2, 6, 7, 10}}};
  std::vector<std::string> answers = {"1{Enter}", "0{Enter}", "2{Enter}1{Enter}3{Enter}0{Enter}Y",
                                      "4{Enter}1{Enter}6{Enter}0{Enter}Y", "1{Enter}0{Enter}N"};
  // And answers drawn from the same degenerate values, with a fixed seed.
  const char* const tokens[] = {"1{Enter}", "2{Enter}",  "3{Enter}",  "4{Enter}", "6{Enter}",
                                "0{Enter}", "{Enter}",   "Y",         "N",        "1",
                                "0",        "-1{Enter}", "90{Enter}", ".{Enter}", "180{Enter}"};
  // The standard fixes the sequence of mt19937 for a given seed, and taking the remainder avoids
  // the library's distributions, whose results may differ between implementations. A failing
  // answer can therefore be reproduced anywhere.
  std::mt19937 random(16);
  for (int k = 0; k < 10; ++k) {
    std::string a;
    // Six tokens make one answer. The tokens without {Enter} run into the next one: "1" followed
    // by "0{Enter}" types 10.
    for (int i = 0; i < 6; ++i)
      a += tokens[random() % std::size(tokens)];
    answers.push_back(a);
  }
  int runs = 0;
  for (const auto& [menu, keys] : menus) {
    for (const int f : keys) {
      for (const std::string& answer : answers) {
        // A new session for every run, so that no function starts from what an earlier one left
        // behind and a failure depends on its own script alone.
        test::Session s(20, "P");  // the printer on
        const double at[][2] = {{1000, 1000}, {1000, 1000}, {1000, 1000},
                                {1100, 1000}, {1000, 1100}, {1200, 1000}};
        for (int p = 1; p <= 6; ++p) {
          s.job.northing[p] = at[p - 1][0];
          s.job.easting[p] = at[p - 1][1];
          // Points 1 and 2 agree in height too, while point 3 lies on the same spot 100 lower. A
          // slope between 1 and 3 is thus a height difference over a distance of 0.
          s.job.elevation[p] = p <= 2 ? 100.0f : 0.0f;
        }
        std::string script = std::string(1, menu) + "{F" + std::to_string(f) + "}";
        // The answer is repeated twelve times to carry the script through successive prompts, with
        // a {Screen} after each round so that screens along the way are examined and not just the
        // last.
        for (int i = 0; i < 12; ++i)
          script += answer + "{Screen}";
        s.run(script);
        ++runs;
        const std::string where = std::string(1, menu) + " F" + std::to_string(f) + " " + answer;
        // Runs over every slot up to maxpt, including 0, and not only the six points set above,
        // because a function may store its results in new points.
        for (int p = 0; p <= s.job.maxpt; ++p) {
          ASSERT_TRUE(std::isfinite(s.job.northing[p]) && std::isfinite(s.job.easting[p]) &&
                      std::isfinite(s.job.elevation[p]))
              << where << ": point " << p;
        }
        for (int t = 0; t < s.job.tic_count; ++t)
          ASSERT_TRUE(std::isfinite(s.job.tic_northing[t]) && std::isfinite(s.job.tic_easting[t]))
              << where << ": tic " << t;
        // The values the job holds besides its points and tics. Left non-finite, they could spoil
        // a later computation even though every stored point is good.
        for (double v : {s.job.current_n, s.job.current_e, s.job.last_bearing, s.job.last_azimuth,
                         s.job.last_distance, s.job.area})
          ASSERT_TRUE(std::isfinite(v)) << where;
        for (int n = 0; n < s.shot_count(); ++n) {
          const std::string text = s.shot(n).text();
          ASSERT_EQ(text.find("NAN"), std::string::npos) << where << "\n" << text;
          // The space after INF keeps words that merely begin with those letters, such as
          // INFINITE, from counting as a bad number.
          ASSERT_EQ(text.find("INF "), std::string::npos) << where << "\n" << text;
        }
        ASSERT_EQ(s.printed().find("NAN"), std::string::npos) << where;
      }
    }
  }
  // Fifty functions times fifteen answers, five written out and ten drawn, make 750 runs. This
  // guards against loops that silently cover less; a failed ASSERT above leaves the test before
  // reaching it.
  EXPECT_EQ(runs, 50 * 15);
}

}  // namespace
}  // namespace qv
