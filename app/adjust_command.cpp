// qv-surv --adjust: a field file adjusted by least squares into a coordinate file and a report.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <sstream>

#include "app/run.hpp"
#include "bal/courses.hpp"
#include "bal/least_squares.hpp"
#include "core/angles.hpp"
#include "core/coordfile_format.hpp"
#include "platform/devices.hpp"

namespace qv::app {

namespace {

constexpr double kSecondsPerRadian = 180.0 / std::numbers::pi * 3600.0;

std::string line(const char* format, auto... values) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

const char* kind_name(bal::lsq::Kind k) {
  switch (k) {
    case bal::lsq::Kind::Distance:
      return "distance";
    case bal::lsq::Kind::Azimuth:
      return "azimuth ";
    case bal::lsq::Kind::Angle:
      break;
  }
  return "angle   ";
}

std::string report_text(const bal::lsq::Result& r, const std::string& field_name) {
  std::string t = "LEAST-SQUARES ADJUSTMENT OF FIELD TRAVERSE " + field_name + "\n\n";
  t += "Adjusted coordinates (start and closing point fixed)\n";
  t += "  point       northing        easting     sd N    sd E\n";
  const int last = static_cast<int>(r.adjusted.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    if (k == 0 || k == last) {
      t += line("  %5d %14.4f %14.4f    fixed\n", r.point[k], r.adjusted[k].n, r.adjusted[k].e);
    } else {
      const auto& el = r.ellipse[k - 1];
      t += line("  %5d %14.4f %14.4f  %7.4f %7.4f\n", r.point[k], r.adjusted[k].n, r.adjusted[k].e,
                el.sn, el.se);
    }
  }
  t += "\n95% error ellipses\n  point  semi-major  semi-minor  azimuth of major\n";
  for (int k = 1; k < last; ++k) {
    const auto& el = r.ellipse[k - 1];
    t += line("  %5d  %10.4f  %10.4f  %8.4f\n", r.point[k], el.major, el.minor, el.azimuth);
  }
  t += "\nObservations (directions D.MMSS; residual = adjusted less observed, seconds for "
       "directions)\n";
  t += "  course  kind        observed     residual  standardised\n";
  int worst = 0;
  for (std::size_t i = 0; i < r.obs.size(); ++i) {
    const auto& o = r.obs[i];
    const bool dist = o.kind == bal::lsq::Kind::Distance;
    const double value = dist ? o.value : core::degrees_to_dms(o.value * 180.0 / std::numbers::pi);
    const double res = dist ? r.residual[i] : r.residual[i] * kSecondsPerRadian;
    const std::string course = o.course == 0 ? "close" : std::to_string(o.course);
    t += line("  %6s  %s %12.4f %12.4f %10.2f\n", course.c_str(), kind_name(o.kind), value, res,
              r.standardised[i]);
    if (std::abs(r.standardised[i]) > std::abs(r.standardised[worst])) worst = static_cast<int>(i);
  }
  t += line("\nobservations %d, unknowns %d, degrees of freedom %d\n", r.observations, r.unknowns,
            r.dof);
  t += line("sigma0 %.4f\n", r.sigma0);
  t += line("chi-square test of the variance factor at 95%%: %.3f in [%.3f, %.3f]: %s\n", r.chi2,
            r.chi2_low, r.chi2_high, r.chi2_pass ? "pass" : "fail");
  const double w = r.standardised.empty() ? 0.0 : r.standardised[worst];
  const std::string course =
      r.obs[worst].course == 0 ? "close" : std::to_string(r.obs[worst].course);
  t += line("largest standardised residual %.2f (course %s, %s)%s\n", w, course.c_str(),
            kind_name(r.obs[worst].kind), std::abs(w) > 3.0 ? " FLAGGED: above 3" : "");
  t += line("total length %.3f, relative precision of the run before adjustment 1 in %.0f\n",
            r.total_length, r.ratio);
  return t;
}

}  // namespace

int adjust_command(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
  platform::HostFileSystem files;
  return adjust_command(cmd, files, out, err);
}

int adjust_command(const CommandLine& cmd, core::FileSystem& files, std::ostream& out,
                   std::ostream& err) {
  const std::string& field_path = cmd.adjust->first;
  const std::string& out_path = cmd.adjust->second;
  const core::FileRead read = files.read(field_path);
  if (!read.status.ok()) {
    err << "qv-surv: cannot read " << field_path << ": " << read.status.detail << "\n";
    return 2;
  }
  core::Job job;
  const bal::FieldFileRead field = bal::read_field_file(read.bytes, job.maxpt);
  if (!field.file) {
    err << "qv-surv: " << field_path << " is not a field file: line " << field.bad_line
        << (field.point_range ? " names a point out of range" : " does not read") << "\n";
    return 2;
  }
  const bal::lsq::Sigmas sigmas{cmd.sigma_feet, cmd.sigma_ppm, cmd.sigma_angle};
  auto failed = [&](const bal::lsq::Failure& f) {
    err << "qv-surv: " << field_path << ": ";
    switch (f.fault) {
      case bal::lsq::Fault::NothingToAdjust:
        err << "no point to adjust between the start and the closing point\n";
        break;
      case bal::lsq::Fault::NoRedundancy:
        err << "no redundancy: " << f.observations << " observations for " << f.unknowns
            << " unknowns\n";
        break;
      case bal::lsq::Fault::Singular:
        err << "singular system: points in one place or no distances\n";
        break;
      case bal::lsq::Fault::NoConvergence:
        err << "the adjustment does not converge\n";
        break;
    }
    return 2;
  };
  const auto model = bal::lsq::build_model(*field.file, sigmas);
  if (auto* f = std::get_if<bal::lsq::Failure>(&model)) return failed(*f);
  const auto result = bal::lsq::adjust(std::get<bal::lsq::Model>(model));
  if (auto* f = std::get_if<bal::lsq::Failure>(&result)) return failed(*f);
  const bal::lsq::Result& r = std::get<bal::lsq::Result>(result);

  bal::CourseList courses;
  bal::take_field_file(*field.file, courses, job);
  for (std::size_t k = 0; k < r.adjusted.size(); ++k) {
    job.northing[r.point[k]] = r.adjusted[k].n;
    job.easting[r.point[k]] = r.adjusted[k].e;
  }
  const std::string report = report_text(r, field_path);
  // The report file first: a report path that cannot be written then leaves nothing written.
  // The report it replaces is kept to be put back when the coordinate file cannot be written,
  // so that no report stands for coordinates that were not saved.
  core::FileRead old_report;
  if (cmd.report) {
    old_report = files.read(*cmd.report);
    const core::FileStatus rs = files.write(*cmd.report, report);
    if (!rs.ok()) {
      err << "qv-surv: cannot write " << *cmd.report << ": " << rs.detail << "\n";
      return 2;
    }
  }
  const core::FileStatus saved = files.write(out_path, core::coordinate_file_text(job));
  if (!saved.ok()) {
    err << "qv-surv: cannot write " << out_path << ": " << saved.detail << "\n";
    if (cmd.report) {
      const core::FileStatus back =
          old_report.status.ok() ? files.write(*cmd.report, old_report.bytes)
          : old_report.status.error == core::FileError::NotFound ? files.remove(*cmd.report)
                                                                 : old_report.status;
      if (!back.ok())
        err << "qv-surv: " << *cmd.report
            << " holds the report of this adjustment all the same: " << back.detail << "\n";
    }
    return 2;
  }
  if (!cmd.report) out << report;
  return 0;
}

}  // namespace qv::app
