// qv-surv --import: another program's file made into a coordinate file.
#include <filesystem>
#include <iostream>

#include "app/run.hpp"
#include "convert/import.hpp"
#include "convert/output_file.hpp"
#include "core/coordfile_format.hpp"
#include "core/lines.hpp"
#include "platform/devices.hpp"

namespace qv::app {

namespace {

std::string lower_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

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
    err << "qv-surv: unknown import format " << (ext.empty() ? "(no extension)" : ext) << ": "
        << from << " (.xml LandXML, .gpkg, .csv, .dxf, .geojson, .shp)\n";
    return 2;
  }
  if (!cmd.columns.empty() && ext != ".csv") {
    err << "qv-surv: --columns goes with a CSV file (.csv): " << from << "\n";
    return 2;
  }
  // An existing job is never written over unasked.
  if (files.exists(to)) {
    err << "qv-surv: " << to << " is a job already; import into a new coordinate file\n";
    return 2;
  }
  convert::SourceRead read;
  if (landxml) {
    const core::FileRead bytes = files.read(from);
    if (!bytes.status.ok()) {
      err << "qv-surv: cannot read " << from << ": "
          << (bytes.status.detail.empty() ? "no such file" : bytes.status.detail) << "\n";
      return 2;
    }
    read = convert::read_landxml(bytes.bytes, from);
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec)) {
      err << "qv-surv: cannot read " << from << ": no such file\n";
      return 2;
    }
    read = convert::read_gdal(from, {cmd.epsg, cmd.columns});
  }
  if (!read.error.empty()) {
    err << "qv-surv: " << read.error << "\n";
    return 2;
  }
  convert::ImportOptions options;
  options.job_unit = metric_run(cmd) ? core::Unit::Metre : core::Unit::Feet;
  options.keep_units = cmd.keep_units;
  const convert::Imported made = convert::make_job(read.source, options, from);
  if (!made.error.empty()) {
    err << "qv-surv: " << made.error << "\n";
    return 2;
  }
  if (const std::string error =
          convert::write_output(to, core::coordinate_file_text(made.job), files);
      !error.empty()) {
    err << "qv-surv: " << error << "\n";
    return 2;
  }
  for (const std::string& note : made.notes)
    err << "qv-surv: " << note << "\n";
  int points = 0;
  for (int p = 1; p <= made.job.maxpt; ++p)
    points += made.job.stored(p) ? 1 : 0;
  const std::size_t segments = core::line_segments(made.job).size(),
                    curves = core::curve_records(made.job).size();
  err << "qv-surv: " << to << ": " << points << (points == 1 ? " point, " : " points, ") << segments
      << (segments == 1 ? " line segment, " : " line segments, ") << curves
      << (curves == 1 ? " curve\n" : " curves\n");
  return 0;
}

}  // namespace qv::app
