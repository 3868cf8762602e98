// qv-surv --adjust: a field file adjusted by least squares into a coordinate file and a report.
#include <filesystem>
#include <iostream>

#include "app/run.hpp"
#include "bal/courses.hpp"
#include "bal/least_squares.hpp"
#include "bal/least_squares_report.hpp"
#include "core/coordfile_update.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"

namespace qv::app {

namespace {}  // namespace

void say_update_refused(const core::UpdateRefused& r, const std::string& path,
                        std::string_view points, std::ostream& err) {
  switch (r.why) {
    case core::UpdateRefusal::Exists:
      err << "qv-surv: " << core::escaped(path) << " is there already: --merge writes the "
          << points
          << " points into it, --replace replaces it (either keeps it as a .BAK beside it)\n";
      break;
    case core::UpdateRefusal::Unreadable:
      err << "qv-surv: cannot read " << core::escaped(path) << ": " << r.status.detail << "\n";
      break;
    case core::UpdateRefusal::NotCoordinateFile:
      err << "qv-surv: cannot merge into " << core::escaped(path)
          << ": not a coordinate file (--replace replaces it)\n";
      break;
    case core::UpdateRefusal::NoBackupName:
      err << "qv-surv: " << core::escaped(path)
          << " cannot be kept: every backup name beside it, .BAK and .B01 to .B99, is taken\n";
      break;
  }
}

int adjust_command(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
  platform::HostFileSystem files;
  platform::SystemClock system_clock;
  platform::FixedClock fixed_clock(cmd.clock.value_or(core::DateTime{}));
  core::Clock& clock = cmd.clock ? static_cast<core::Clock&>(fixed_clock) : system_clock;
  return adjust_command(cmd, files, clock, out, err);
}

int adjust_command(const CommandLine& cmd, core::FileSystem& files, core::Clock& clock,
                   std::ostream& out, std::ostream& err) {
  const std::string& field_path = cmd.adjust->first;
  const std::string& out_path = cmd.adjust->second;
  // One file for two of them would write over the field file or the job it names.
  const struct {
    const std::string* a;
    const std::string* b;
    const char* says;
  } pairs[] = {
      {&out_path, &field_path, "the coordinate file is the field file"},
      {cmd.report ? &*cmd.report : nullptr, &field_path, "the report is the field file"},
      {cmd.report ? &*cmd.report : nullptr, &out_path, "the report is the coordinate file"}};
  for (const auto& p : pairs)
    if (p.a && files.same_file(*p.a, *p.b)) {
      err << "qv-surv: " << core::escaped(*p.a) << ": " << p.says << "; nothing is written\n";
      return 2;
    }
  const core::FileRead read = files.read(field_path);
  if (!read.status.ok()) {
    err << "qv-surv: cannot read " << core::escaped(field_path) << ": " << read.status.detail
        << "\n";
    return 2;
  }
  core::Job job;
  const bal::FieldFileRead field = bal::read_field_file(read.bytes, job.maxpt);
  if (!field.file) {
    err << "qv-surv: " << core::escaped(field_path) << " is not a field file: line "
        << field.bad_line << (field.point_range ? " names a point out of range" : " does not read")
        << "\n";
    return 2;
  }
  const bal::lsq::Sigmas sigmas{cmd.sigma_feet, cmd.sigma_ppm, cmd.sigma_angle};
  auto failed = [&](const bal::lsq::Failure& f) {
    err << "qv-surv: " << core::escaped(field_path) << ": ";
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
  const auto plan = core::plan_update(files, out_path, job, cmd.existing);
  if (auto* refused = std::get_if<core::UpdateRefused>(&plan)) {
    say_update_refused(*refused, out_path, "adjusted", err);
    return 2;
  }
  const core::CoordUpdate& update = std::get<core::CoordUpdate>(plan);
  const std::string written = !update.existed                        ? "written to"
                              : update.done == core::Existing::Merge ? "merged into the job of"
                                                                     : "replacing the job of";
  const std::string report =
      bal::lsq::report_text(r, *field.file, sigmas,
                            {field_path, out_path, written, clock.now(),
                             metric_run(cmd) ? core::Unit::Metre : core::Unit::Feet});
  // The report file first: a report path that cannot be written then leaves nothing written.
  // The report it replaces is kept to be put back when the coordinate file cannot be written,
  // so that no report stands for coordinates that were not saved.
  core::FileRead old_report;
  if (cmd.report) {
    old_report = files.read(*cmd.report);
    const core::FileStatus rs = files.write(*cmd.report, report);
    if (!rs.ok()) {
      err << "qv-surv: cannot write " << core::escaped(*cmd.report) << ": " << rs.detail << "\n";
      return 2;
    }
  }
  const core::UpdateWritten saved = core::write_update(files, update);
  if (!saved.status.ok()) {
    err << "qv-surv: cannot write " << core::escaped(saved.failed_path) << ": "
        << saved.status.detail << "\n";
    if (cmd.report) {
      const core::FileStatus back =
          old_report.status.ok() ? files.write(*cmd.report, old_report.bytes)
          : old_report.status.error == core::FileError::NotFound ? files.remove(*cmd.report)
                                                                 : old_report.status;
      if (!back.ok())
        err << "qv-surv: " << core::escaped(*cmd.report)
            << " holds the report of this adjustment all the same: " << back.detail << "\n";
    }
    return 2;
  }
  if (update.existed)
    err << "qv-surv: the previous " << core::escaped(out_path) << " is kept as "
        << core::escaped(saved.backup) << "\n";
  if (update.skipped > 0)
    err << "qv-surv: " << core::escaped(out_path) << ": " << update.skipped
        << " records that did not read are left out, the first on line "
        << update.first_skipped_line << "; " << core::escaped(saved.backup) << " holds them\n";
  if (!cmd.report) out << report;
  return 0;
}

}  // namespace qv::app
