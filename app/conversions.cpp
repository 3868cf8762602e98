#include "app/conversions.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "convert/geopackage.hpp"
#include "convert/landxml.hpp"
#include "convert/output_file.hpp"
#include "convert/pdf.hpp"
#include "convert/render.hpp"
#include "convert/spreadsheet.hpp"
#include "core/coordfile_format.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"
#include "platform/file_ops.hpp"
#include "surv/cadfile.hpp"

namespace qv::app {

int run_conversion(const CommandLine& cmd, std::ostream& err) {
  platform::fail_writes_past_size_limit();
  if (cmd.plot_png) return plot_png(cmd, err);
  if (cmd.print_pdf) return print_pdf(cmd, err);
  if (cmd.export_job) return export_job(cmd, err);
  if (cmd.import_job) return import_job(cmd, err);
  err << "qv-surv-convert: runs the conversions qv-surv hands it (--plot-png, --print-pdf, "
         "--export, --import); the survey programs are qv-surv\n";
  return 2;
}

int plot_png(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return plot_png(cmd, files, err);
}

int plot_png(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  convert::ImageOptions options;
  options.dpi = cmd.dpi;
  options.model.pins = cmd.pins;
  const std::string error =
      convert::convert_file(cmd.plot_png->first, cmd.plot_png->second, options, files);
  if (error.empty()) return 0;
  err << "qv-surv: " << core::escaped(error) << "\n";
  return 2;
}

int print_pdf(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return print_pdf(cmd, files, err);
}

int print_pdf(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  const std::string error =
      convert::convert_pdf_file(cmd.print_pdf->first, cmd.print_pdf->second, {cmd.pins}, files);
  if (error.empty()) return 0;
  err << "qv-surv: " << core::escaped(error) << "\n";
  return 2;
}

namespace {

std::string file_reason(const core::FileStatus& status) {
  if (!status.detail.empty()) return status.detail;
  switch (status.error) {
    case core::FileError::NotFound:
      return "no such file";
    case core::FileError::DiskFull:
      return "the disk is full";
    case core::FileError::Denied:
      return "permission denied";
    case core::FileError::BadName:
      return "the name is not allowed";
    default:
      return "the file system refused it";
  }
}

// When the file was last changed, as "YYYY-MM-DDTHH:MM:SS.000Z" (empty when unknown).
std::string modified_utc(const std::string& path) {
  struct stat st {};
  std::tm tm{};
  if (::stat(path.c_str(), &st) != 0 || gmtime_r(&st.st_mtime, &tm) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm) == 0) return {};
  return text;
}

}  // namespace

int export_job(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return export_job(cmd, files, err);
}

int export_job(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  const auto& [from, to] = *cmd.export_job;
  // The format first, so that a wrong name costs no read.
  enum class Format { LandXml, GeoPackage, GeoJson, Csv, Dxf };
  const std::string ext = lower_extension(to);
  std::optional<Format> format;
  if (ext == ".xml") format = Format::LandXml;
  if (ext == ".gpkg") format = Format::GeoPackage;
  if (ext == ".geojson") format = Format::GeoJson;
  if (ext == ".csv") format = Format::Csv;
  if (ext == ".dxf") format = Format::Dxf;
  if (!format) {
    err << "qv-surv: unknown export format "
        << (ext.empty() ? "(no extension)" : core::escaped(ext)) << ": " << core::escaped(to)
        << " (.xml writes LandXML, .gpkg a GeoPackage, .geojson GeoJSON, .csv a spreadsheet CSV,"
           " .dxf a DXF drawing)\n";
    return 2;
  }
  if (cmd.epsg && (format == Format::Csv || format == Format::Dxf)) {
    err << "qv-surv: --epsg goes with LandXML (.xml), a GeoPackage (.gpkg) or GeoJSON (.geojson): "
        << core::escaped(to) << "\n";
    return 2;
  }
  if (!cmd.epsg && format == Format::GeoJson) {
    err << "qv-surv: GeoJSON is in WGS 84 longitude and latitude: --epsg N names the system the "
           "job's coordinates are in: "
        << core::escaped(to) << "\n";
    return 2;
  }
  if (cmd.text_size && format != Format::Dxf) {
    err << "qv-surv: --text-size goes with a DXF drawing (.dxf): " << core::escaped(to) << "\n";
    return 2;
  }
  const core::Unit unit = metric_run(cmd) ? core::Unit::Metre : core::Unit::Feet;
  if (cmd.epsg) {
    if (const std::string why = convert::epsg_refusal(*cmd.epsg, unit); !why.empty()) {
      err << "qv-surv: " << core::escaped(why) << "\n";
      return 2;
    }
  }
  if (files.same_file(from, to)) {
    err << "qv-surv: cannot write " << core::escaped(to) << ": it is the coordinate file itself\n";
    return 2;
  }
  const core::FileRead read = files.read(from);
  if (!read.status.ok()) {
    err << "qv-surv: cannot read " << core::escaped(from) << ": " << file_reason(read.status)
        << "\n";
    return 2;
  }
  core::Job job;
  job.unit = unit;
  const core::CoordRecords records =
      core::parse_coordinate_file(read.bytes, job.maxpt, core::ReadMode::Load);
  if (records.nothing_readable()) {
    // Nothing a coordinate file holds: not a job to hand on as an empty one.
    err << "qv-surv: cannot read " << core::escaped(from) << ": "
        << (records.blank ? "the file is empty" : "not a coordinate file") << "\n";
    return 2;
  }
  core::store_records(records, job, core::ReadMode::Load);
  // The save makes a missing folder; an export names a place that must be there.
  const std::filesystem::path folder = std::filesystem::path(to).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    err << "qv-surv: cannot write " << core::escaped(to) << ": " << std::strerror(ENOENT) << "\n";
    return 2;
  }
  job.file_name = std::filesystem::path(from).stem().string();
  // What each format says went wrong (GDAL's), or the bytes to write.
  std::string error, bytes;
  switch (*format) {
    case Format::GeoPackage:
      error = convert::write_geopackage(job, to, cmd.epsg, files, modified_utc(from));
      break;
    case Format::GeoJson:
      error = convert::write_geojson(job, to, *cmd.epsg, files);
      break;
    case Format::LandXml:
      bytes = convert::landxml_text(job, {modified_utc(from), cmd.epsg});
      break;
    case Format::Csv:
      bytes = convert::spreadsheet_csv(job);
      break;
    case Format::Dxf: {
      // What F5 writes with points, lines and curves sent and the tag it offers.
      surv::DxfOptions options;
      options.points = true;
      options.lines = true;
      options.size = cmd.text_size.value_or(unit == core::Unit::Metre ? 300.0 : 12.0);
      options.tag = "-" + job.file_name;
      options.unit = unit;
      bytes = surv::dxf_text(job, options);
      break;
    }
  }
  if (!error.empty()) {
    err << "qv-surv: " << core::escaped(error) << "\n";
    return 2;
  }
  if (format != Format::GeoPackage && format != Format::GeoJson) {
    if (const core::FileStatus wrote = files.write(to, bytes); !wrote.ok()) {
      err << "qv-surv: cannot write " << core::escaped(to) << ": " << file_reason(wrote) << "\n";
      return 2;
    }
  }
  if (records.skipped > 0)
    err << "qv-surv: " << core::escaped(from) << ": " << records.skipped
        << " records skipped, the first on line " << records.first_skipped_line << "\n";
  return 0;
}

}  // namespace qv::app
