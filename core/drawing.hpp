// What a job draws, as the CAD files and the plot view read it: the segments of the line list
// and the arcs of the curve table.
//
// Angles here are decimal degrees counter-clockwise from east (the CAD convention), not
// azimuths. Entries that name no point of the table (0, -1, or above MAXPT after a bad file)
// draw nothing.
#pragma once

#include <vector>

#include "core/job.hpp"

namespace qv::core {

struct DrawnSegment {
  int a = 0;
  int b = 0;
  bool operator==(const DrawnSegment&) const = default;
};
// Every pair of neighbouring line-list entries i-1, i (i = 2..1000) that both name a point, so
// a polyline a-b-c gives a-b and b-c and a lone point gives nothing.
std::vector<DrawnSegment> drawn_segments(const Job& job);

struct DrawnCurve {
  int pc = 0;
  int rp = 0;
  int ec = 0;
  bool operator==(const DrawnCurve&) const = default;
};
// The records 1..200 whose radius point is above 0 (a deleted record holds -1) and whose three
// points are in the table.
std::vector<DrawnCurve> drawn_curves(const Job& job);

// Direction of (dn, de) from a centre, 0..360, with the cardinal tolerance 0.0001.
double east_angle(double dn, double de);

struct ArcAngles {
  double radius = 0.0;  // from the radius point to the PC
  double start = 0.0;
  double end = 0.0;
};
// The arc of at most 180 degrees between PC and EC, counter-clockwise from start to end; an arc
// of exactly 180 degrees runs from the PC.
ArcAngles arc_angles(const Job& job, const DrawnCurve& curve);

}  // namespace qv::core
