// What a job draws, as the CAD files and the plot view read it: the segments of the line list
// and the arcs of the curve table.
//
// Angles here are decimal degrees counter-clockwise from east (the CAD convention), not
// azimuths. Entries that name no point of the table (0, -1, or above MAXPT after a bad file)
// draw nothing.
#pragma once

#include <vector>

#include "core/job.hpp"
#include "core/lines.hpp"

namespace qv::core {

// The segments and arcs come from the line-list module's readers (line_segments,
// curve_records).
// Direction of (dn, de) from a centre, 0..360, with the cardinal tolerance 0.0001.
double east_angle(double dn, double de);

struct ArcAngles {
  double radius = 0.0;  // from the radius point to the PC
  double start = 0.0;
  double end = 0.0;
};
// The arc of at most 180 degrees between PC and EC, counter-clockwise from start to end; an arc
// of exactly 180 degrees runs from the PC.
ArcAngles arc_angles(const Job& job, const CurveRecord& curve);

}  // namespace qv::core
