// qv-surv --import: another program's file made into a coordinate file.
#include <filesystem>
#include <iostream>
#include <variant>

#include "app/conversions.hpp"
#include "app/run.hpp"
#include "convert/import.hpp"
#include "core/coordfile_format.hpp"
#include "core/coordfile_update.hpp"
#include "core/lines.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"

namespace qv::app {

namespace {}  // namespace

convert::ImportOptions import_options(const CommandLine& cmd, core::FileSystem& files,
                                      const std::string& to, bool there, core::Job& into) {
  convert::ImportOptions options;
  options.job_unit = metric_run(cmd) ? core::Unit::Metre : core::Unit::Feet;
  options.keep_units = cmd.keep_units;
  // Merged, the points renumbered take numbers the job there does not hold.
  if (there && cmd.existing == core::Existing::Merge) {
    const core::FileRead old = files.read(to);
    if (old.status.ok())
      core::store_records(core::parse_coordinate_file(old.bytes, into.maxpt, core::ReadMode::Load),
                          into, core::ReadMode::Load);
    options.into = &into;
  }
  return options;
}

int import_job(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return import_job(cmd, files, err);
}

int import_job(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  const auto& [from, to] = *cmd.import_job;
  const std::string ext = lower_extension(from);
  const bool landxml = ext == ".xml" || ext == ".landxml";
  const bool gdal = ext == ".gpkg" || ext == ".csv" || ext == ".dxf" || ext == ".geojson" ||
                    ext == ".json" || ext == ".shp";
  if (!landxml && !gdal) {
    // A total station's raw file, by its content or its extension.
    const core::FileRead bytes = files.read(from);
    const bool raw_extension = ext == ".rw5" || ext == ".gsi" || ext == ".sdr" || ext == ".raw";
    if (!bytes.status.ok() && raw_extension) {
      err << "qv-surv: cannot read " << core::escaped(from) << ": "
          << (bytes.status.detail.empty() ? "no such file" : bytes.status.detail) << "\n";
      return 2;
    }
    const std::string kind = bytes.status.ok() ? raw_reader_for(ext, bytes.bytes) : "";
    if (!kind.empty()) return import_raw(cmd, files, kind, bytes.bytes, err);
    err << "qv-surv: unknown import format "
        << (ext.empty() ? "(no extension)" : core::escaped(ext)) << ": " << core::escaped(from)
        << " (.xml LandXML, .gpkg, .csv, .dxf, .geojson, .shp, .rw5, .gsi, .sdr or .raw raw "
           "data)\n";
    return 2;
  }
  if (!cmd.columns.empty() && ext != ".csv") {
    err << "qv-surv: --columns goes with a CSV file (.csv): " << core::escaped(from) << "\n";
    return 2;
  }
  // A job that is there is never written over unasked; refused before the file is read.
  const bool there = files.exists(to);
  if (there && cmd.existing == core::Existing::Refuse) {
    say_update_refused({core::UpdateRefusal::Exists, {}}, to, "imported", err);
    return 2;
  }
  convert::SourceRead read;
  if (landxml) {
    const core::FileRead bytes = files.read(from);
    if (!bytes.status.ok()) {
      err << "qv-surv: cannot read " << core::escaped(from) << ": "
          << (bytes.status.detail.empty() ? "no such file" : bytes.status.detail) << "\n";
      return 2;
    }
    read = convert::read_landxml(bytes.bytes, from);
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec)) {
      err << "qv-surv: cannot read " << core::escaped(from) << ": no such file\n";
      return 2;
    }
    read = convert::read_gdal(from, {cmd.epsg, cmd.columns});
  }
  if (!read.error.empty()) {
    err << "qv-surv: " << core::escaped_lines(read.error) << "\n";
    return 2;
  }
  core::Job into;
  const convert::ImportOptions options = import_options(cmd, files, to, there, into);
  const convert::Imported made = convert::make_job(read.source, options, from);
  if (!made.error.empty()) {
    err << "qv-surv: " << core::escaped_lines(made.error) << "\n";
    return 2;
  }
  // The folder must be there: an import names a place, as an export does.
  const std::filesystem::path folder = std::filesystem::path(to).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    err << "qv-surv: cannot write " << core::escaped(to) << ": no such folder\n";
    return 2;
  }
  const auto plan = core::plan_update(files, to, made.job, cmd.existing);
  if (auto* refused = std::get_if<core::UpdateRefused>(&plan)) {
    say_update_refused(*refused, to, "imported", err);
    return 2;
  }
  const core::CoordUpdate& update = std::get<core::CoordUpdate>(plan);
  const core::UpdateWritten saved = core::write_update(files, update);
  if (!saved.status.ok()) {
    err << "qv-surv: cannot write " << core::escaped(saved.failed_path) << ": "
        << saved.status.detail << "\n";
    return 2;
  }
  for (const std::string& note : made.notes)
    err << "qv-surv: " << core::escaped_lines(note) << "\n";
  int points = 0;
  for (int p = 1; p <= made.job.maxpt; ++p)
    points += made.job.stored(p) ? 1 : 0;
  const std::size_t segments = core::line_segments(made.job).size(),
                    curves = core::curve_records(made.job).size();
  err << "qv-surv: " << core::escaped(from) << ": " << points
      << (points == 1 ? " point, " : " points, ") << segments
      << (segments == 1 ? " line segment, " : " line segments, ") << curves
      << (curves == 1 ? " curve" : " curves");
  if (!update.existed) {
    err << " written to " << core::escaped(to) << "\n";
  } else {
    err << (update.done == core::Existing::Merge ? " merged into " : " replacing ")
        << core::escaped(to) << ", the job that was there kept as " << core::escaped(saved.backup)
        << "\n";
    if (update.done == core::Existing::Merge && (segments > 0 || curves > 0))
      err << "qv-surv: a merge takes the points only: the lines and curves of "
          << core::escaped(from) << " are not in " << core::escaped(to) << "\n";
  }
  if (update.skipped > 0)
    err << "qv-surv: " << core::escaped(to) << ": " << update.skipped
        << " records of the job that was there could not be read and were left out, the first on "
           "line "
        << update.first_skipped_line << "; " << core::escaped(saved.backup) << " holds them\n";
  return 0;
}

}  // namespace qv::app
