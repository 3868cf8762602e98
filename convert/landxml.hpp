// The job as LandXML 1.2, for civil design software.
//
// CgPoints: every stored point, named by its number, "northing easting" and the elevation when
// it has one, the description as desc. PlanFeatures: each run of the line list as a feature
// named LINE n with a Line from each point to the next, and the live curve records as a feature
// CURVES with a Curve each (start, centre, end, radius as the mean of the radials, rot cw or
// ccw). A line or curve naming a point that is not stored is left out, it has no place.
// Coordinates are in the job's unit, declared as Imperial (US survey feet) or Metric (metres)
// Units; descriptions go from the job's character set (CP437) to UTF-8. The root carries the
// date and time (UTC) the job last changed; a coordinate system given is written as a
// CoordinateSystem element with its EPSG code and name. A job without points has no CgPoints.
#pragma once

#include <optional>
#include <string>

#include "core/job.hpp"

namespace qv::convert {

struct LandXmlOptions {
  // When the job last changed, "YYYY-MM-DDTHH:MM:SS..." in UTC, the root's date and time (empty:
  // now): the same job changed at the same time gives the same file.
  std::string changed;
  std::optional<int> epsg;  // the coordinate system, as a CoordinateSystem element
};

std::string landxml_text(const core::Job& job, const LandXmlOptions& options = {});

}  // namespace qv::convert
