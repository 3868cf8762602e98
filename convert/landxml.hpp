// The job as LandXML 1.2, for civil design software.
//
// CgPoints: every stored point, named by its number, "northing easting" and the elevation when
// it has one, the description as desc. PlanFeatures: each run of the line list as a feature
// named LINE n with a Line from each point to the next, and the live curve records as a feature
// CURVES with a Curve each (start, centre, end, radius as the mean of the radials, rot cw or
// ccw). A line or curve naming a point that is not stored is left out, it has no place.
// Coordinates are in the job's unit, declared as Imperial (feet) or Metric (metres) Units;
// descriptions go from the job's character set (CP437) to UTF-8.
#pragma once

#include <string>

#include "core/job.hpp"

namespace qv::convert {

std::string landxml_text(const core::Job& job);

}  // namespace qv::convert
