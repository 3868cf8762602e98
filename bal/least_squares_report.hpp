// The report of a least-squares adjustment as a surveyor reads it: the precisions it was
// weighted with, the adjusted points, courses and error ellipses, and every observation named
// by its points, as the field book holds it, beside its residual.
//
// Lengths are in the job's unit (feet, or metres); bearings and angles packed D.MMSS, bearings by
// their quadrant; residuals of angles and bearings are seconds of the angle the field book holds,
// adjusted less observed whichever way its code turns (an AL or DL angle grows as the turn the
// adjustment works on shrinks).
#pragma once

#include <string>

#include "bal/courses.hpp"
#include "bal/least_squares.hpp"
#include "core/console.hpp"
#include "core/units.hpp"

namespace qv::bal::lsq {

struct ReportHeading {
  std::string field_name;  // the field file as named
  std::string job_name;    // the coordinate file the coordinates go to
  // How they go there: "written to", "merged into the job of", "replacing the job of".
  std::string written;
  core::DateTime date;
  core::Unit unit = core::Unit::Feet;  // of the lengths, as the run's job has them
};

std::string report_text(const Result& r, const FieldFile& field, const Sigmas& sigmas,
                        const ReportHeading& heading);

}  // namespace qv::bal::lsq
